// IGraphicsWin: the editor's child window, its class, timer, painting and mouse.
#include "IGraphicsWin.h"

#include <windows.h>
#include <windowsx.h>

#include <cwchar>
#include <mutex>

#include "IPlugBase.h"
#include "LICE_SysBitmap.h"

namespace {

constexpr UINT_PTR kRedrawTimerId = 1;

// The module that holds this code, for an editor whose module handle was never set.
HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// The editor window class of this module: registered on first use, unregistered when the module unloads.
class WindowClass {
public:
    WindowClass() = default;
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass()
    {
        if (mRegistered)
            UnregisterClassW(mName, mModule);
    }

    // The class name, registered for module with procedure on the first call; null when that failed.
    const wchar_t* Get(HINSTANCE module, WNDPROC procedure)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mRegistered)
            return mName;
        mModule = module;
        std::swprintf(mName, sizeof(mName) / sizeof(mName[0]), L"IPlugWnd_%p", static_cast<void*>(module));
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = procedure;
        wc.hInstance = module;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = mName;
        mRegistered = RegisterClassExW(&wc) != 0;
        return mRegistered ? mName : nullptr;
    }

private:
    std::mutex mMutex;
    bool mRegistered = false;
    HINSTANCE mModule = nullptr;
    wchar_t mName[64] = {};
};

WindowClass gWindowClass;

IMouseMod MouseMod(WPARAM keys)
{
    IMouseMod mod;
    mod.L = (keys & MK_LBUTTON) != 0;
    mod.R = (keys & MK_RBUTTON) != 0;
    mod.S = (keys & MK_SHIFT) != 0;
    mod.C = (keys & MK_CONTROL) != 0;
    mod.A = GetKeyState(VK_MENU) < 0;
    return mod;
}

// The modifiers of a press or release of one button: that button alone, plus the keys.
IMouseMod ButtonMod(WPARAM keys, bool left)
{
    IMouseMod mod = MouseMod(keys);
    mod.L = left;
    mod.R = !left;
    return mod;
}

} // namespace

// The window procedure, with access to the editor it belongs to.
struct IGraphicsWinProc {
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* gui = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (gui == nullptr)
            return DefWindowProcW(hWnd, msg, wParam, lParam);
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);

        switch (msg) {
        case WM_TIMER:
            if (wParam == kRedrawTimerId)
                InvalidateChanged(*gui, hWnd);
            return 0;
        case WM_ERASEBKGND:
            return 1; // painting covers every pixel
        case WM_PAINT:
            Paint(*gui, hWnd);
            return 0;

        case WM_LBUTTONDOWN:
            SetFocus(hWnd); // the wheel goes to the window with the focus
            gui->mLastX = x;
            gui->mLastY = y;
            gui->mCaptured = true;
            SetCapture(hWnd);
            gui->OnMouseDown(x, y, ButtonMod(wParam, true));
            return 0;
        case WM_MOUSEMOVE:
            if (gui->mCaptured && (x != gui->mLastX || y != gui->mLastY)) {
                const int dX = x - gui->mLastX;
                const int dY = y - gui->mLastY;
                gui->mLastX = x;
                gui->mLastY = y;
                gui->OnMouseDrag(x, y, dX, dY, MouseMod(wParam));
            }
            return 0;
        case WM_LBUTTONUP:
            if (gui->mCaptured) {
                // Cleared first: releasing the capture sends WM_CAPTURECHANGED, which must not end the press again.
                gui->mCaptured = false;
                ReleaseCapture();
                gui->OnMouseUp(x, y, ButtonMod(wParam, true));
            }
            return 0;
        case WM_CAPTURECHANGED:
            // The capture was taken away mid-press (the host grabbed the mouse): the press ends where the
            // pointer last was, so the host hears the edit end.
            EndPress(*gui);
            return 0;
        case WM_LBUTTONDBLCLK:
            // Comes in place of the second press; its release ends no press.
            gui->OnMouseDblClick(x, y, MouseMod(wParam));
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            // The host's context menu: no capture, no edit.
            gui->OnMouseDown(x, y, ButtonMod(wParam, false));
            return 0;
        case WM_MOUSEWHEEL: {
            POINT point = {x, y}; // in screen coordinates
            ScreenToClient(hWnd, &point);
            gui->OnMouseWheel(point.x, point.y, MouseMod(GET_KEYSTATE_WPARAM(wParam)), GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        }

        case WM_DESTROY:
            // Also when the host destroys its window without closing the editor first, mid-drag perhaps.
            EndPress(*gui);
            KillTimer(hWnd, kRedrawTimerId);
            if (gui->mWnd == hWnd) {
                // Not closed through CloseWindow: the plug-in still hears of it while the window exists.
                gui->NotifyClosing();
                gui->mWnd = nullptr;
            }
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
            break;
        default:
            break;
        }
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }

    // A press that ends without its release.
    static void EndPress(IGraphicsWin& gui)
    {
        if (!gui.mCaptured)
            return;
        gui.mCaptured = false;
        gui.OnMouseUp(gui.mLastX, gui.mLastY, ButtonMod(0, true));
    }

    // Timer tick: the controls that changed since the last tick, invalidated as one area.
    static void InvalidateChanged(IGraphicsWin& gui, HWND hWnd)
    {
        IRECT area;
        if (!gui.IsDirty(area))
            return;
        const RECT rect = {area.L, area.T, area.R, area.B};
        InvalidateRect(hWnd, &rect, FALSE);
    }

    static void Paint(IGraphicsWin& gui, HWND hWnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hWnd, &ps);
        const IRECT area = IRECT(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom)
                               .Intersect(IRECT(0, 0, gui.Width(), gui.Height()));
        auto* surface = static_cast<LICE_SysBitmap*>(gui.GetDrawBitmap());
        if (dc != nullptr && surface != nullptr && surface->getDC() != nullptr && !area.Empty()) {
            gui.Draw(area);
            BitBlt(dc, area.L, area.T, area.W(), area.H(), static_cast<HDC>(surface->getDC()), area.L, area.T, SRCCOPY);
        }
        EndPaint(hWnd, &ps);
    }
};

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) { }

IGraphicsWin::~IGraphicsWin()
{
    CloseWindow();
}

int IGraphicsWin::TimerPeriodMs() const
{
    const int period = FPS() > 0 ? 1000 / FPS() : 1000;
    return period > 0 ? period : 1;
}

void* IGraphicsWin::OpenWindow(void* parentWindow)
{
    if (mWnd != nullptr)
        return mWnd;
    HWND parent = static_cast<HWND>(parentWindow);
    if (parent == nullptr || !IsWindow(parent) || GetDrawBitmap() == nullptr)
        return nullptr;
    HINSTANCE module = static_cast<HINSTANCE>(GetHInstance());
    if (module == nullptr)
        module = ThisModule();
    const wchar_t* className = gWindowClass.Get(module, &IGraphicsWinProc::Proc);
    if (className == nullptr)
        return nullptr;

    // Values the host set while the window was closed are taken in; the first paint draws everything.
    IRECT pending;
    IsDirty(pending);
    mCaptured = false;
    HWND wnd = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, Width(), Height(),
                               parent, nullptr, module, this);
    if (wnd == nullptr)
        return nullptr;
    if (SetTimer(wnd, kRedrawTimerId, static_cast<UINT>(TimerPeriodMs()), nullptr) == 0) {
        DestroyWindow(wnd);
        return nullptr;
    }
    mWnd = wnd;
    if (IPlugBase* plug = GetPlug())
        plug->OnGUIOpen();
    return wnd;
}

void IGraphicsWin::CloseWindow()
{
    HWND wnd = mWnd;
    if (wnd == nullptr)
        return;
    NotifyClosing();
    KillTimer(wnd, kRedrawTimerId);
    // Cleared first, so that WM_DESTROY knows the plug-in has heard. A press in progress ends as the window
    // goes (WM_DESTROY), and with it the capture.
    mWnd = nullptr;
    DestroyWindow(wnd);
}

void IGraphicsWin::NotifyClosing()
{
    if (IPlugBase* plug = GetPlug())
        plug->OnGUIClose();
}

bool IGraphicsWin::WindowIsOpen() const
{
    return mWnd != nullptr;
}
