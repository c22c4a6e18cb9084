/*
 * Formats a number with a fixed count of decimals and trailing blanks, and reads typed text back
 * into T, limited to T's range where T is an integer.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "AAX_IDisplayDelegate.h"
#include "AAX_Text.h"

// A number in fixed notation with Precision decimals, then SpaceAfter blanks.
template <typename T, int Precision = 2, int SpaceAfter = 0>
class AAX_CNumberDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    bool ValueToString(T value, char* text, int32_t size) const override
    {
        // The largest double has 309 digits before the point, so 400 characters leave room for a
        // sign, the point and dozens of decimals.
        char buffer[400];
        const std::string_view number = AAX_FormatFixed(static_cast<double>(value), Precision, buffer);
        char shown[440];
        // The digits are dropped altogether if they and the blanks would not fit into shown, which
        // keeps the loop below within the array.
        const size_t n = number.size() < sizeof shown - SpaceAfter ? number.size() : 0;
        number.copy(shown, n);
        for (int i = 0; i < SpaceAfter; ++i)
            shown[n + static_cast<size_t>(i)] = ' ';
        const std::string_view whole(shown, n + SpaceAfter);
        return AAX_CopyText(text, size, whole) && whole.size() < static_cast<size_t>(size);
    }

    bool StringToValue(const char* text, T* value) const override
    {
        double number = 0.0;
        size_t used = 0;
        // "nan" reads as a number but names no value.
        if (text == nullptr || value == nullptr || !AAX_ParseNumber(text, number, used) || std::isnan(number))
            return false;
        // Converting a double outside an integer's range is undefined, so for int32_t a typed
        // 3000000000 becomes 2147483647.
        if constexpr (std::is_integral_v<T>)
            number = std::clamp(number, static_cast<double>(std::numeric_limits<T>::lowest()),
                                static_cast<double>(std::numeric_limits<T>::max()));
        *value = static_cast<T>(number);
        return true;
    }
};
