/*
 * Shows the knob by working out the filmstrip frame from the current value at each Draw, so no
 * frame number is kept that could go stale. The control's rectangle takes its size from one frame.
 */
#include "IKnobMultiControl.h"

#include "IGraphics.h"

IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                     EDirection direction, double gearing, int blendMethod, float weight)
    : IKnobControl(plug, IRECT(x, y, x + bitmap.FrameW(), y + bitmap.FrameH()), paramIdx, direction, gearing,
                   blendMethod, weight),
      mBitmap(bitmap)
{
}

int IKnobMultiControl::Frame() const
{
    return mBitmap.FrameForValue(mValue);
}

void IKnobMultiControl::Draw(IGraphics& graphics)
{
    graphics.DrawBitmap(mBitmap, mRECT, Frame(), mBlendMethod, mWeight);
}
