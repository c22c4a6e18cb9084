/*
 * Stores one value in real units and translates at the edges: the taper goes between normalised
 * and real, the display between real and text. Text conversions chain the two and leave the stored
 * value alone. UpdateNormalizedValue writes the value, while SetNormalizedValue, Touch and Release
 * post requests to the controller if there is one. Only the value is atomic; steps, type and
 * controller are plain fields and need to be set before other threads use them.
 */
#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"

// A parameter whose real values are of type T, shaped by a taper and shown by a display. Its value may be
// read on any thread.
template <typename T> class AAX_CParameter final : public AAX_IParameter {
public:
    // The identifier, name and taper must not be null, as all three are used here. The taper
    // limits the default: on a linear taper from 0 to 10, a default of 12 is kept as 10.
    AAX_CParameter(const char* identifier, const char* name, T defaultValue,
                   std::unique_ptr<AAX_ITaperDelegate<T>> taper, std::unique_ptr<AAX_IDisplayDelegate<T>> display,
                   bool automatable)
        : mIdentifier(identifier), mName(name), mTaper(std::move(taper)), mDisplay(std::move(display)),
          mDefault(mTaper->ConstrainRealValue(defaultValue)), mValue(mDefault), mAutomatable(automatable)
    {
    }

    void SetNumberOfSteps(int32_t steps) { mSteps = steps; }
    void SetType(AAX_EParameterType type) { mType = type; }
    T GetValue() const { return mValue.load(std::memory_order_relaxed); }

    const char* Identifier() const override { return mIdentifier.c_str(); }
    const char* Name() const override { return mName.c_str(); }
    bool Automatable() const override { return mAutomatable; }
    int32_t NumberOfSteps() const override { return mSteps; }
    AAX_EParameterType Type() const override { return mType; }

    double GetNormalizedValue() const override { return mTaper->RealToNormalized(GetValue()); }
    double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefault); }

    void UpdateNormalizedValue(double normalizedValue) override
    {
        // A NaN has no place on the range, so the old value stays.
        if (!std::isnan(normalizedValue))
            mValue.store(mTaper->NormalizedToReal(normalizedValue), std::memory_order_relaxed);
    }

    void SetNormalizedValue(double normalizedValue) override
    {
        // Only one path is taken: a posted request leaves mValue alone until the new value arrives
        // through UpdateNormalizedValue.
        if (mController != nullptr)
            mController->PostSetValueRequest(Identifier(), normalizedValue);
        else
            UpdateNormalizedValue(normalizedValue);
    }

    void Touch() override
    {
        if (mController != nullptr)
            mController->PostTouchRequest(Identifier());
    }

    void Release() override
    {
        if (mController != nullptr)
            mController->PostReleaseRequest(Identifier());
    }

    bool GetStringFromNormalized(double normalizedValue, char* text, int32_t size) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(normalizedValue), text, size);
    }

    bool GetNormalizedFromString(const char* text, double* normalizedValue) const override
    {
        // On a linear taper from 0 to 10, the text "5" reads as 5 and gives 0.5. On failure the
        // output is left alone.
        T real{};
        if (normalizedValue == nullptr || !mDisplay->StringToValue(text, &real))
            return false;
        *normalizedValue = mTaper->RealToNormalized(real);
        return true;
    }

    void SetController(AAX_IHostController* controller) override { mController = controller; }

private:
    std::string mIdentifier;
    std::string mName;
    // Members are initialised in declaration order: mDefault needs mTaper and mValue needs
    // mDefault, so these must keep their order.
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
    T mDefault;
    std::atomic<T> mValue;
    bool mAutomatable;
    int32_t mSteps = 128;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_IHostController* mController = nullptr;
};
