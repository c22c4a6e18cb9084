#pragma once

#include <cstdint>

// How a parameter shows its real values as text, and reads typed-in text.
template <typename T> class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() = default;
    // False when the text does not fit in size bytes (then the buffer holds as much as fits).
    virtual bool ValueToString(T value, char* text, int32_t size) const = 0;
    // False (and value untouched) when the text does not read as a value.
    virtual bool StringToValue(const char* text, T* value) const = 0;
};
