/*
 * Creates and frees the pixel storage behind a paintable bitmap: a DIB section with its device
 * context on Windows, a vector elsewhere. Both the destructor and resize() go through Free(),
 * which returns the object to its empty state.
 */
#include "LICE_SysBitmap.h"

#if defined(_WIN32)
#include <windows.h>
#endif

LICE_SysBitmap::LICE_SysBitmap(int width, int height)
{
    resize(width, height);
}

LICE_SysBitmap::~LICE_SysBitmap()
{
    Free();
}

void LICE_SysBitmap::Free()
{
#if defined(_WIN32)
    if (mDC != nullptr) {
        // GDI does not delete a bitmap that is still selected into a device context, so the
        // original one goes back first.
        SelectObject(static_cast<HDC>(mDC), static_cast<HGDIOBJ>(mOldBitmap));
        DeleteDC(static_cast<HDC>(mDC));
    }
    if (mBitmap != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(mBitmap));
    mDC = mBitmap = mOldBitmap = nullptr;
#else
    mMemory.clear();
    mMemory.shrink_to_fit();
#endif
    mBits = nullptr;
    mWidth = mHeight = 0;
}

bool LICE_SysBitmap::resize(int width, int height)
{
    // The old pixels go before the new ones are requested, so a failed resize leaves an empty
    // bitmap.
    Free();
    if (width <= 0 || height <= 0)
        return width == 0 || height == 0;
#if defined(_WIN32)
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: rows top to bottom, as LICE_IBitmap keeps them
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the row span equals the width.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return false;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        DeleteDC(dc);
        return false;
    }
    mDC = dc;
    mBitmap = bitmap;
    mOldBitmap = SelectObject(dc, bitmap);
    mBits = static_cast<LICE_pixel*>(bits);
    // A fresh DIB section is zero-filled, as resize promises.
#else
    mMemory.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    mBits = mMemory.data();
#endif
    mWidth = width;
    mHeight = height;
    return true;
}
