#include "IControl.h"

#include "IPlugBase.h"

static_assert(std::atomic<double>::is_always_lock_free, "host values must reach controls without a lock");

namespace {

// A value limited to 0..1; not-a-number gives 0.
double LimitNormalized(double value)
{
    if (!(value >= 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

} // namespace

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, int blendMethod, float weight)
    : mPlug(plug), mRECT(rect), mParamIdx(paramIdx), mBlendMethod(blendMethod), mWeight(weight)
{
}

void IControl::OnMouseDown(int, int, const IMouseMod&) { }
void IControl::OnMouseUp(int, int, const IMouseMod&) { }
void IControl::OnMouseDrag(int, int, int, int, const IMouseMod&) { }
void IControl::OnMouseDblClick(int, int, const IMouseMod&) { }
void IControl::OnMouseWheel(int, int, const IMouseMod&, int) { }

void IControl::SetValueFromPlug(double normalizedValue)
{
    normalizedValue = LimitNormalized(normalizedValue);
    // The first value stays the default for good; attaching the editor gives it before any other thread can
    // reach the control, so the test and the store need not be one step.
    if (!mHasDefaultValue.load(std::memory_order_acquire)) {
        mDefaultValue.store(normalizedValue, std::memory_order_relaxed);
        mHasDefaultValue.store(true, std::memory_order_release);
    }
    mPendingValue.store(normalizedValue, std::memory_order_relaxed);
    mHasPendingValue.store(true, std::memory_order_release);
}

bool IControl::TakeValueFromPlug()
{
    if (!mHasPendingValue.exchange(false, std::memory_order_acquire))
        return false;
    // A value recorded after the flag was taken raises it again and is taken next time.
    const double value = mPendingValue.load(std::memory_order_relaxed);
    if (value == mValue)
        return false;
    mValue = value;
    SetDirty();
    return true;
}

bool IControl::TakeRedrawRequest()
{
    if (!mRedrawRequested.exchange(false, std::memory_order_acquire))
        return false;
    SetDirty();
    return true;
}

void IControl::SetValueFromUser(double normalizedValue)
{
    normalizedValue = LimitNormalized(normalizedValue);
    if (normalizedValue == mValue)
        return;
    mValue = normalizedValue;
    SetDirty();
    if (mPlug != nullptr && mParamIdx >= 0)
        mPlug->SetParameterFromGUI(mParamIdx, mValue);
}
