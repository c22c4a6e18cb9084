#pragma once

#include <atomic>

#include "IMouseMod.h"
#include "IRECT.h"

class IGraphics;
class IPlugBase;

// Blend methods a control draws with (the LICE blit modes).
enum IBlendMethod {
    kBlendOver = 0, // laid over what lies beneath by the bitmap's alpha times the weight
    kBlendCopy = 1, // replaces what lies beneath, alpha ignored
};

// One area of the editor, optionally bound to a plug-in parameter through its normalised value (0 to 1).
// Host changes may arrive on any thread: they are only recorded (SetValueFromPlug) and taken on the
// editor's thread (TakeValueFromPlug). Everything else runs on the editor's thread.
class IControl {
public:
    IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1, int blendMethod = kBlendOver,
             float weight = 1.0f);
    virtual ~IControl() = default;
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    // Draws the control onto the editor's surface, clipped to the graphics' current area.
    virtual void Draw(IGraphics& graphics) = 0;

    virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
    virtual void OnMouseUp(int x, int y, const IMouseMod& mod);
    virtual void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod);
    virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
    virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int wheelDelta);

    // Records a value from the plug-in; any thread, no allocation, lock or system call. The first value
    // ever recorded becomes the control's default.
    void SetValueFromPlug(double normalizedValue);
    // Takes a recorded value, if there is one, and marks the control dirty when it changes what is shown.
    // Editor thread.
    bool TakeValueFromPlug();
    // Asks for the control to be drawn again; any thread, no allocation, lock or system call.
    void RequestRedraw() { mRedrawRequested.store(true, std::memory_order_release); }
    // Takes such a request, if there is one, and marks the control dirty. Editor thread.
    bool TakeRedrawRequest();
    // A change made in the editor: limited to 0..1, shown, and handed to the plug-in when it differs.
    void SetValueFromUser(double normalizedValue);

    const IRECT& GetRECT() const { return mRECT; }
    int ParamIdx() const { return mParamIdx; }
    double GetValue() const { return mValue; }
    // The first value the control received from its parameter (0 before any).
    double GetDefaultValue() const { return mDefaultValue.load(std::memory_order_acquire); }
    int GetBlendMethod() const { return mBlendMethod; }
    float GetWeight() const { return mWeight; }
    IPlugBase* GetPlug() const { return mPlug; }

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty = true) { mDirty = dirty; }

protected:
    IPlugBase* mPlug;
    IRECT mRECT;
    int mParamIdx;
    int mBlendMethod;
    float mWeight;
    double mValue = 0.0;

private:
    bool mDirty = true;
    std::atomic<double> mPendingValue{0.0};
    std::atomic<bool> mHasPendingValue{false};
    std::atomic<double> mDefaultValue{0.0};
    std::atomic<bool> mHasDefaultValue{false};
    std::atomic<bool> mRedrawRequested{false};
};
