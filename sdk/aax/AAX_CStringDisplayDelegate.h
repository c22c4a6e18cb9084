/*
 * Translates between values and texts by searching one list in either direction, so the first pair
 * wins when a value or a text occurs twice.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AAX_IDisplayDelegate.h"
#include "AAX_Text.h"

// A text for each of a list of values; a value without one shows as nothing.
template <typename T> class AAX_CStringDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    explicit AAX_CStringDisplayDelegate(std::vector<std::pair<T, std::string>> texts) : mTexts(std::move(texts)) { }

    bool ValueToString(T value, char* text, int32_t size) const override
    {
        for (const auto& [known, shown] : mTexts)
            if (known == value)
                return AAX_CopyText(text, size, shown) && shown.size() < static_cast<size_t>(size);
        // Clears the caller's buffer, so that no earlier text is shown for an unknown value.
        AAX_CopyText(text, size, "");
        return false;
    }

    bool StringToValue(const char* text, T* value) const override
    {
        if (text == nullptr || value == nullptr)
            return false;
        // The comparison is exact, unlike the one in the binary display: "sine" does not find
        // "Sine".
        for (const auto& [known, shown] : mTexts)
            if (shown == text) {
                *value = known;
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<T, std::string>> mTexts;
};
