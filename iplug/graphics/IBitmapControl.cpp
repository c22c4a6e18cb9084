/*
 * Turns the control's value into a frame number at each draw and has the graphics object paint
 * that frame into the control's rectangle.
 */
#include "IBitmapControl.h"

#include "IGraphics.h"

namespace {

// A 40 by 400 bitmap of 10 stacked frames at (5, 5) gives the rectangle 5, 5, 45, 45.
IRECT FrameRect(int x, int y, const IBitmap& bitmap)
{
    return {x, y, x + bitmap.FrameW(), y + bitmap.FrameH()};
}

} // namespace

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, int blendMethod,
                               float weight)
    : IBitmapControl(plug, FrameRect(x, y, bitmap), paramIdx, bitmap, blendMethod, weight)
{
}

IBitmapControl::IBitmapControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IBitmap& bitmap,
                               int blendMethod, float weight)
    : IControl(plug, rect, paramIdx, blendMethod, weight), mBitmap(bitmap)
{
}

int IBitmapControl::Frame() const
{
    // Rounds to the nearest frame: with 5 frames, 0.5 gives frame 3.
    return mBitmap.FrameForValue(mValue);
}

void IBitmapControl::Draw(IGraphics& graphics)
{
    graphics.DrawBitmap(mBitmap, mRECT, Frame(), mBlendMethod, mWeight);
}
