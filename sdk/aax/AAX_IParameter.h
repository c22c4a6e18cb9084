#pragma once

#include <cstdint>

#include "AAX_HostInterface.h"

// One parameter as the effect-parameters object keeps it for the host.
class AAX_IParameter {
public:
    virtual ~AAX_IParameter() = default;

    virtual const char* Identifier() const = 0;
    virtual const char* Name() const = 0;
    virtual bool Automatable() const = 0;
    virtual int32_t NumberOfSteps() const = 0;
    virtual AAX_EParameterType Type() const = 0;

    virtual double GetNormalizedValue() const = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    // Stores a normalised value the host sent, through the taper; tells nobody.
    virtual void UpdateNormalizedValue(double normalizedValue) = 0;
    // The plug-in's own change: asks the host's automation for the value, which the host answers with an
    // update; without a host side, stores it at once.
    virtual void SetNormalizedValue(double normalizedValue) = 0;
    // A gesture begins or ends (the host's automation is told).
    virtual void Touch() = 0;
    virtual void Release() = 0;

    // The text shown for a normalised value.
    virtual bool GetStringFromNormalized(double normalizedValue, char* text, int32_t size) const = 0;
    // The normalised value of a typed-in text; false when it does not read.
    virtual bool GetNormalizedFromString(const char* text, double* normalizedValue) const = 0;

    // The host side that automation requests go to; null for none.
    virtual void SetController(AAX_IHostController* controller) = 0;
};
