#pragma once

#include "IBitmap.h"
#include "IControl.h"

// A control showing one frame of a bitmap: frame 1 at value 0, the last frame at value 1.
class IBitmapControl : public IControl {
public:
    // Over the rectangle at (x, y) as large as one frame.
    IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, int blendMethod = kBlendOver,
                   float weight = 1.0f);
    IBitmapControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IBitmap& bitmap,
                   int blendMethod = kBlendOver, float weight = 1.0f);

    void Draw(IGraphics& graphics) override;

    // The frame the current value shows, counted from 1.
    int Frame() const;
    const IBitmap& GetBitmap() const { return mBitmap; }

protected:
    IBitmap mBitmap;
};
