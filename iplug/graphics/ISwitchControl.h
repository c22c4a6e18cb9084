#pragma once

#include "IBitmapControl.h"

// A switch stepping through its bitmap's frames, one per press, back to the first after the last. A
// double-click counts as one more press.
class ISwitchControl : public IBitmapControl {
public:
    ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, int blendMethod = kBlendOver,
                   float weight = 1.0f);

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
};
