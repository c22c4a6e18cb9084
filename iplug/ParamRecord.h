#pragma once

#include <atomic>
#include <vector>

// One plug-in parameter: its definition, its current plain value (in the parameter's own unit) and the
// mappings between plain values and the normalised values [0, 1] that hosts and controls exchange. Normalised
// values below 0 count as 0 in every mapping. Texts are the same in every locale.
class ParamRecord {
public:
    enum EParamType {
        kTypeNone = 0,
        kTypeBool = 1,
        kTypeInt = 2,
        kTypeEnum = 3,
        kTypeDouble = 4,
    };

    static constexpr int kMaxTextLen = 32; // bytes of each text field, terminator included

    // Defines a continuous parameter. The value and the default become defaultVal; the maximum is raised
    // to minVal + step if needed; a shape of 0 keeps the previous shape.
    void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                    const char* label = "", const char* group = "", double shape = 1.0);
    // Defines an integer parameter (step 1, shape 1).
    void InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label = "",
                 const char* group = "");
    // Sets the exponent of the normalised mapping; 0 is ignored.
    void SetShape(double shape);
    void SetNegateDisplay(bool negate) { mNegateDisplay = negate; }
    // Shows text instead of the number whenever the value truncates to value.
    void SetDisplayText(int value, const char* text);

    // Stores a plain value as it is (callers limit it to the range first where they must).
    void Set(double value) { mValue.Store(value); }
    // Sets the plain value from a normalised one: below 0 counts as 0, above 1 gives the maximum, NaN
    // changes nothing; non-continuous kinds are rounded to the nearest step.
    void SetNormalized(double normalized);

    double Value() const { return mValue.Load(); }
    // The current value, normalised.
    double GetNormalized() const { return GetNormalized(Value()); }
    // A plain value limited to the range, normalised.
    double GetNormalized(double value) const;
    // The plain value of a normalised one (below 0 counts as 0), neither quantised nor limited.
    double GetNonNormalized(double normalized) const;
    double GetDefaultNormalized() const { return GetNormalized(mDefault); }
    // The normalised value of a typed-in text: its leading number (0 if none), limited to the range.
    double GetNormalizedFromText(const char* text) const;
    // The text hosts show for a normalised value (below 0 counts as 0): a display text, else the number with
    // the display precision.
    void GetDisplayForHost(double normalized, char* text, int size) const;

    EParamType Type() const { return mType; }
    double GetMin() const { return mMin; }
    double GetMax() const { return mMax; }
    double GetStep() const { return mStep; }
    double GetShape() const { return mShape; }
    double GetDefault() const { return mDefault; }
    int GetPrecision() const { return mDisplayPrecision; }
    const char* GetNameForHost() const { return mName; }
    const char* GetLabelForHost() const { return mLabel; }
    const char* GetParamGroupForHost() const { return mParamGroup; }
    bool GetNegateDisplay() const { return mNegateDisplay; }
    bool GetCanAutomate() const { return mCanAutomate; }
    int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
    // The display text for value, or null when there is none.
    const char* GetDisplayText(int value) const;

private:
    // The plain value. A VST 3 host's controller sets it without the instance lock while the audio thread reads
    // it under the lock; relaxed atomic access makes that defined, and nothing else is published through it.
    class PlainValue {
    public:
        explicit PlainValue(double value = 0.0) : mValue(value) { }
        PlainValue(const PlainValue& other) : mValue(other.Load()) { }
        PlainValue& operator=(const PlainValue& other)
        {
            Store(other.Load());
            return *this;
        }
        double Load() const { return mValue.load(std::memory_order_relaxed); }
        void Store(double value) { mValue.store(value, std::memory_order_relaxed); }

    private:
        static_assert(std::atomic<double>::is_always_lock_free, "the audio thread reads it");
        std::atomic<double> mValue;
    };

    struct DisplayText {
        int value;
        char text[kMaxTextLen];
    };

    EParamType mType = kTypeNone;
    PlainValue mValue;
    double mMin = 0.0;
    double mMax = 1.0;
    double mStep = 1.0;
    double mShape = 1.0;
    double mDefault = 0.0;
    int mDisplayPrecision = 0;
    char mName[kMaxTextLen] = {};
    char mLabel[kMaxTextLen] = {};
    char mParamGroup[kMaxTextLen] = {};
    bool mNegateDisplay = false;
    bool mCanAutomate = true;
    std::vector<DisplayText> mDisplayTexts;
};
