// Real windows for the editor's windowed tests under wine: a top-level window standing in for the host's
// editor frame, the thread's message loop, and the pixels a window shows.
#pragma once

#include "PngFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace wintest {

inline constexpr int kWidth = 450;
inline constexpr int kHeight = 178;

// Runs this thread's messages (the editor's timer and paints) for ms milliseconds, or until done() holds.
inline void Pump(int ms, const std::function<bool()>& done = {})
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done && done())
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

// A top-level window standing in for the host's editor frame.
class HostFrame {
public:
    HostFrame()
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QimTestHostFrame";
        RegisterClassExW(&wc); // a second frame finds it registered
        RECT rect = {0, 0, kWidth, kHeight};
        AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"Qim", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~HostFrame() { DestroyWindow(hwnd); }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    // The editor's window inside, or null.
    HWND Child() const { return GetWindow(hwnd, GW_CHILD); }

    HWND hwnd = nullptr;
};

// The window's pixels as the screen shows them, 8-bit R, G, B, A (A always 255).
inline pngtest::RgbaImage ReadWindow(HWND hwnd)
{
    pngtest::RgbaImage image;
    HDC windowDC = GetDC(hwnd);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memoryDC, bitmap);
        if (BitBlt(memoryDC, 0, 0, kWidth, kHeight, windowDC, 0, 0, SRCCOPY)) {
            GdiFlush();
            image.width = kWidth;
            image.height = kHeight;
            image.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
            const auto* bgrx = static_cast<const uint8_t*>(bits);
            for (size_t i = 0; i < static_cast<size_t>(kWidth) * kHeight; ++i) {
                image.rgba[i * 4 + 0] = bgrx[i * 4 + 2];
                image.rgba[i * 4 + 1] = bgrx[i * 4 + 1];
                image.rgba[i * 4 + 2] = bgrx[i * 4 + 0];
                image.rgba[i * 4 + 3] = 255;
            }
        }
        SelectObject(memoryDC, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memoryDC);
    ReleaseDC(hwnd, windowDC);
    return image;
}

// How many pixels differ from the expected picture in colour (the screen has no alpha).
inline int DifferentPixels(const pngtest::RgbaImage& shown, const pngtest::RgbaImage& expected)
{
    if (shown.width != expected.width || shown.height != expected.height)
        return -1;
    int different = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (!std::equal(shown.At(x, y), shown.At(x, y) + 3, expected.At(x, y)))
                ++different;
    return different;
}

} // namespace wintest
