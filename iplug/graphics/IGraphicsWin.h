#pragma once

#include "IGraphics.h"

// The Windows editor: a child window of the host's, painted from the drawing surface.
class IGraphicsWin : public IGraphics {
public:
    IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 25);
    ~IGraphicsWin() override;

    void* OpenWindow(void* parentWindow) override;
    void CloseWindow() override;
    bool WindowIsOpen() const override;

private:
    void* mWnd = nullptr; // HWND
};
