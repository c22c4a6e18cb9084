#pragma once

class LICE_IBitmap;

// A control's view of a bitmap: the pixels (shared with the bitmap cache, never owned), the bitmap's full
// size and how many frames it holds, stacked top to bottom unless framesAreHorizontal.
struct IBitmap {
    LICE_IBitmap* mData = nullptr;
    int W = 0;
    int H = 0;
    int N = 1;
    bool mFramesAreHorizontal = false;

    IBitmap() = default;
    IBitmap(LICE_IBitmap* data, int w, int h, int nFrames = 1, bool framesAreHorizontal = false)
        : mData(data), W(w), H(h), N(nFrames < 1 ? 1 : nFrames), mFramesAreHorizontal(framesAreHorizontal)
    {
    }

    // The height of one frame when stacked (the whole height otherwise).
    int FrameH() const { return mFramesAreHorizontal ? H : H / N; }
    int FrameW() const { return mFramesAreHorizontal ? W / N : W; }
    // The frame, counted from 1, that a normalised value shows: frame 1 at 0, frame N at 1.
    int FrameForValue(double value) const
    {
        const int frame = 1 + static_cast<int>(value * (N - 1) + 0.5);
        return frame < 1 ? 1 : frame > N ? N : frame;
    }
    // Where frame (from 1) starts along the stacking direction, in pixels.
    int FrameOffset(int frame) const
    {
        const int size = mFramesAreHorizontal ? W : H;
        return static_cast<int>(static_cast<double>(size) * (frame - 1) / N + 0.5);
    }
};
