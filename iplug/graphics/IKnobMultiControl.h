#pragma once

#include "IBitmap.h"
#include "IKnobControl.h"

// A knob drawn from a filmstrip, one frame per position: frame 1 at value 0, the last at value 1.
class IKnobMultiControl : public IKnobControl {
public:
    // Over the rectangle at (x, y) as large as one frame.
    IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                      EDirection direction = kVertical, double gearing = kDefaultGearing,
                      int blendMethod = kBlendOver, float weight = 1.0f);

    void Draw(IGraphics& graphics) override;

    int Frame() const;
    const IBitmap& GetBitmap() const { return mBitmap; }

protected:
    IBitmap mBitmap;
};
