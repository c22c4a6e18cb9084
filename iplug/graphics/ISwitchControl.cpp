#include "ISwitchControl.h"

ISwitchControl::ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, int blendMethod,
                               float weight)
    : IBitmapControl(plug, x, y, paramIdx, bitmap, blendMethod, weight)
{
}

void ISwitchControl::OnMouseDown(int, int, const IMouseMod&)
{
    // One frame further per press; past the last (with a little room for rounding) back to the first.
    double value = mValue + (mBitmap.N > 1 ? 1.0 / (mBitmap.N - 1) : 1.0);
    if (value > 1.001)
        value = 0.0;
    SetValueFromUser(value);
}

void ISwitchControl::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
    OnMouseDown(x, y, mod);
}
