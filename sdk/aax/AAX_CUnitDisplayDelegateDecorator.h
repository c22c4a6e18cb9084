/*
 * Adds a unit to the text of another display and removes it again before that display reads typed
 * text, so the inner display works on its own text alone.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "AAX_IDisplayDelegate.h"
#include "AAX_Text.h"

// Another display with a unit written directly after it ("1000.00Hz"); typed-in text may carry the unit.
template <typename T> class AAX_CUnitDisplayDelegateDecorator final : public AAX_IDisplayDelegate<T> {
public:
    AAX_CUnitDisplayDelegateDecorator(std::unique_ptr<AAX_IDisplayDelegate<T>> inner, const char* unit)
        : mInner(std::move(inner)), mUnit(unit != nullptr ? unit : "")
    {
    }

    bool ValueToString(T value, char* text, int32_t size) const override
    {
        // Larger than the 440 characters in which the number display builds its text, so that text
        // fits with its terminator.
        char number[448];
        if (!mInner->ValueToString(value, number, sizeof number)) {
            AAX_CopyText(text, size, "");
            return false;
        }
        const std::string whole = std::string(number) + mUnit;
        return AAX_CopyText(text, size, whole) && whole.size() < static_cast<size_t>(size);
    }

    bool StringToValue(const char* text, T* value) const override
    {
        if (text == nullptr)
            return false;
        std::string_view typed(text);
        // With the unit "Hz", "1000.00Hz" becomes "1000.00" and a plain "1000" stays as it is. The
        // match is case-sensitive.
        if (!mUnit.empty() && typed.size() >= mUnit.size() && typed.substr(typed.size() - mUnit.size()) == mUnit)
            typed.remove_suffix(mUnit.size());
        // The shortened view no longer ends at a terminator, so it is copied into a string to get
        // one.
        return mInner->StringToValue(std::string(typed).c_str(), value);
    }

private:
    std::unique_ptr<AAX_IDisplayDelegate<T>> mInner;
    std::string mUnit;
};
