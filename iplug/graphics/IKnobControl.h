#pragma once

#include "IControl.h"

enum EDirection { kVertical = 0, kHorizontal = 1 };

// A knob turned by dragging and the wheel; a double-click returns it to its default value.
class IKnobControl : public IControl {
public:
    static constexpr double kDefaultGearing = 4.0;
    // The gearing is this much larger with Shift or Ctrl held, for fine adjustment.
    static constexpr double kFineFactor = 10.0;
    static constexpr int kWheelNotch = 120;
    static constexpr double kWheelStep = 0.01;

    IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction = kVertical,
                 double gearing = kDefaultGearing, int blendMethod = kBlendOver, float weight = 1.0f);

    // Moving the pointer by the knob's size (its height, or width when horizontal) times the gearing covers
    // the whole range: up or right raises the value.
    void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
    void OnMouseWheel(int x, int y, const IMouseMod& mod, int wheelDelta) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;

    EDirection GetDirection() const { return mDirection; }
    double GetGearing() const { return mGearing; }

protected:
    EDirection mDirection;
    double mGearing;
};
