#pragma once

#include "LICE_Bitmap.h"

// A bitmap the window system can paint from. On Windows a top-down 32-bit DIB section selected into a memory
// device context (getDC); elsewhere plain memory and no device context.
class LICE_SysBitmap : public LICE_IBitmap {
public:
    LICE_SysBitmap(int width = 0, int height = 0);
    ~LICE_SysBitmap() override;
    LICE_SysBitmap(const LICE_SysBitmap&) = delete;
    LICE_SysBitmap& operator=(const LICE_SysBitmap&) = delete;

    LICE_pixel* getBits() override { return mBits; }
    int getWidth() const override { return mWidth; }
    int getHeight() const override { return mHeight; }
    int getRowSpan() const override { return mWidth; }
    bool resize(int width, int height) override;

    // The memory device context holding the DIB section (an HDC), or null where there is none.
    void* getDC() const { return mDC; }

private:
    void Free();

    LICE_pixel* mBits = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    void* mDC = nullptr;     // HDC
#if defined(_WIN32)
    void* mBitmap = nullptr; // HBITMAP
    void* mOldBitmap = nullptr;
#else
    std::vector<LICE_pixel> mMemory;
#endif
};
