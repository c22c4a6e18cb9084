/*
 * Turns drags, wheel turns and double-clicks into a new parameter value, which each handler passes
 * to SetValueFromUser.
 */
#include "IKnobControl.h"

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction, double gearing,
                           int blendMethod, float weight)
    : IControl(plug, rect, paramIdx, blendMethod, weight), mDirection(direction), mGearing(gearing)
{
}

void IKnobControl::OnMouseDrag(int, int, int dX, int dY, const IMouseMod& mod)
{
    const double gearing = mod.S || mod.C ? mGearing * kFineFactor : mGearing;
    // Pixels grow downwards, so dY is negated. On a knob 50 pixels high with gearing 4, moving up
    // 20 pixels adds 20 / 200 = 0.1.
    const double delta = mDirection == kVertical ? -dY / (mRECT.H() * gearing) : dX / (mRECT.W() * gearing);
    if (delta != 0.0)
        SetValueFromUser(mValue + delta);
}

void IKnobControl::OnMouseWheel(int, int, const IMouseMod& mod, int wheelDelta)
{
    // Integer division drops part notches: 60 gives 0 and changes nothing, -240 gives -2.
    const int notches = wheelDelta / kWheelNotch;
    if (notches != 0)
        SetValueFromUser(mValue + notches * (mod.S || mod.C ? kWheelStep / kFineFactor : kWheelStep));
}

void IKnobControl::OnMouseDblClick(int, int, const IMouseMod&)
{
    SetValueFromUser(GetDefaultValue());
}
