// One parameter of an edit controller: its description for hosts and its normalised value.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <atomic>

namespace Steinberg::Vst {

// A parameter whose normalised value is its own: the edit controller's view of the value, which the processor
// learns through the host's parameter queues. Derived classes may keep the value elsewhere and may map it to
// plain values and texts of their own.
class Parameter {
public:
    explicit Parameter(const ParameterInfo& info);
    // A parameter with a title and units (8-bit texts), starting at its default.
    Parameter(const char* title, ParamID id, const char* units, ParamValue defaultNormalized, int32 stepCount,
              int32 flags, UnitID unitId = kRootUnitId);
    virtual ~Parameter() = default;
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;

    const ParameterInfo& getInfo() const { return info; }
    ParamID getId() const { return info.id; }

    // The current normalised value.
    virtual ParamValue getNormalized() const;
    // Stores a normalised value, limited to [0, 1]; a value that is not a number is ignored (false).
    virtual bool setNormalized(ParamValue normalized);

    // The text shown for a normalised value: the step index for a stepped parameter, else four decimals.
    virtual void toString(ParamValue normalized, String128 string) const;
    // Parses a text written as toString writes it; false when it holds no number.
    virtual bool fromString(const TChar* string, ParamValue& normalized) const;
    // Plain value of a normalised value and back: the step index for a stepped parameter, else the same value.
    virtual ParamValue toPlain(ParamValue normalized) const;
    virtual ParamValue toNormalized(ParamValue plain) const;

protected:
    ParameterInfo info;

private:
    // A host may restore state on one thread while its interface reads values on another: relaxed atomic access
    // makes that defined; nothing else is published through the value.
    static_assert(std::atomic<ParamValue>::is_always_lock_free, "the audio side reads it");
    std::atomic<ParamValue> valueNormalized{0.0};
};

} // namespace Steinberg::Vst
