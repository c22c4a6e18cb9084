#include "IGraphicsWin.h"

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) { }

IGraphicsWin::~IGraphicsWin()
{
    CloseWindow();
}

void* IGraphicsWin::OpenWindow(void*)
{
    return nullptr;
}

void IGraphicsWin::CloseWindow()
{
    mWnd = nullptr;
}

bool IGraphicsWin::WindowIsOpen() const
{
    return mWnd != nullptr;
}
