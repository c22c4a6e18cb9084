#include "IControl.h"
#include "IGraphics.h"
#include "IPlugBase.h"

int IGraphics::GetMouseControlIdx(int x, int y) const
{
    // The last control in the list is drawn on top, so it gets the pointer first.
    for (int i = static_cast<int>(mControls.size()) - 1; i >= 0; --i)
        if (mControls[i]->GetRECT().Contains(x, y))
            return i;
    return -1;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod)
{
    if (mCapturedIdx >= 0) {
        // A second button while one is held changes nothing. The same buttons pressed again mean the release
        // never came (the window closed or lost the mouse mid-drag): that press ends here, host notice and all.
        if (mod.L != mPressMod.L || mod.R != mPressMod.R)
            return;
        OnMouseUp(x, y, mPressMod);
    }
    const int idx = GetMouseControlIdx(x, y);
    if (idx < 0)
        return;
    IControl* control = mControls[idx].get();
    const int paramIdx = control->ParamIdx();
    if (paramIdx >= 0 && mPlug != nullptr) {
        // A host that claims presses sees every one first, the right button's included.
        if (mHostPress != nullptr && mHostPress->OfferPress(paramIdx, mod))
            return;
        if (mod.R) {
            mPlug->PopupHostContextMenuForParam(paramIdx, x, y);
            return;
        }
        mPlug->BeginInformHostOfParamChange(paramIdx);
        mEditing = true;
    }
    // The edit starts from the newest host value, not from what the last timer tick showed; so do a wheel
    // turn and a double-click.
    TakeHostValue(idx);
    mCapturedIdx = idx;
    mPressMod = mod;
    control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
    IControl* control = GetControl(mCapturedIdx);
    const bool editing = mEditing;
    mCapturedIdx = -1;
    mEditing = false;
    if (control == nullptr)
        return;
    control->OnMouseUp(x, y, mod);
    if (editing)
        mPlug->EndInformHostOfParamChange(control->ParamIdx());
}

void IGraphics::OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod)
{
    // Host values wait until the release (see IsDirty).
    if (IControl* control = GetControl(mCapturedIdx))
        control->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
    const int idx = GetMouseControlIdx(x, y);
    if (idx < 0)
        return;
    IControl* control = mControls[idx].get();
    const int paramIdx = control->ParamIdx();
    if (paramIdx >= 0) {
        if (mHostPress != nullptr && mHostPress->OfferPress(paramIdx, mod))
            return;
        if (mod.R)
            return;
    }
    TakeHostValue(idx);
    control->OnMouseDblClick(x, y, mod);
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int wheelDelta)
{
    const int idx = GetMouseControlIdx(x, y);
    if (IControl* control = GetControl(idx)) {
        TakeHostValue(idx);
        control->OnMouseWheel(x, y, mod, wheelDelta);
    }
}
