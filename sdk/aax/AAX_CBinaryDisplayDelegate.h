/*
 * Shows a two-state value as one of two stored texts and reads either text back, with both
 * directions sharing the same pair of strings.
 */
#pragma once

#include <string>
#include <string_view>

#include "AAX_IDisplayDelegate.h"
#include "AAX_Text.h"

// One text for false and one for true; either reads back, ignoring case.
template <typename T> class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText) : mFalse(falseText), mTrue(trueText) { }

    bool ValueToString(T value, char* text, int32_t size) const override
    {
        const std::string& shown = value ? mTrue : mFalse;
        // The text needs one more byte for its terminator, so a three-letter text counts as shown
        // in full only from size 4.
        return AAX_CopyText(text, size, shown) && shown.size() < static_cast<size_t>(size);
    }

    bool StringToValue(const char* text, T* value) const override
    {
        if (text == nullptr || value == nullptr)
            return false;
        if (SameText(text, mTrue) || SameText(text, mFalse)) {
            *value = static_cast<T>(SameText(text, mTrue));
            return true;
        }
        return false;
    }

private:
    static bool SameText(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so 'N' (0x4E) matches 'n'
        // (0x6E).
        for (size_t i = 0; i < a.size(); ++i)
            if ((a[i] | 0x20) != (b[i] | 0x20))
                return false;
        return true;
    }

    std::string mFalse;
    std::string mTrue;
};
