#pragma once

#include "IGraphics.h"

struct HWND__;

// The Windows editor: a child window in the host's parent window that shows the drawing surface (a DIB
// section). Its window class is registered once per module, under a name that carries the module handle, and
// unregistered when the module unloads, so two copies of a module never share one. A timer at the editor's
// frame rate collects the changed controls and invalidates only their area; painting draws that area into
// the surface and copies it to the window. Between a left press and its release the window holds the mouse
// capture, so a drag goes on outside it. The window's messages, its timer and the edits they make all run on
// the thread that opened it.
class IGraphicsWin : public IGraphics {
public:
    IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 25);
    ~IGraphicsWin() override;

    // Creates the child window in parentWindow (an HWND) and starts the timer, then tells the plug-in
    // (OnGUIOpen); the window's handle, or null when it cannot be made. A window already open is returned as
    // it is.
    void* OpenWindow(void* parentWindow) override;
    // Tells the plug-in (OnGUIClose), then destroys the window and its timer; the controls and their values
    // stay. A window the host destroys itself tells the plug-in too, once.
    void CloseWindow() override;
    bool WindowIsOpen() const override;

    // The open window's handle, or null.
    void* GetWindow() const { return mWnd; }
    // The redraw timer's period: 1000 / frame rate, truncated, at least 1.
    int TimerPeriodMs() const;

private:
    friend struct IGraphicsWinProc;

    // The plug-in's editor-closing hook, while the window still exists.
    void NotifyClosing();

    HWND__* mWnd = nullptr;
    // A left press is in progress: the window holds the capture until its release.
    bool mCaptured = false;
    // The pointer's last position during a press, which drag steps are measured from.
    int mLastX = 0;
    int mLastY = 0;
};
