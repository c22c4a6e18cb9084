// The effect's parameters, described once; the plug-in class defines its records from this table.
#pragma once

#include "PluginConfig.h"

enum ParamIndex : int {
    kCutoff = 0,
    kResonance = 1,
    kType = 2,
};

struct ParamDefinition {
    ParamIndex index;
    bool isInteger;
    const char* name;
    const char* label;
    double defaultValue;
    double minValue;
    double maxValue;
    double step;
    double shape;
};

// With the cutoff shape the lower half of the knob covers 20 Hz to 1000 Hz (1000 Hz sits at 0.4999975).
inline constexpr ParamDefinition kParamDefinitions[] = {
    {kCutoff, false, "Cutoff", "Hz", 1000.0, 20.0, 20000.0, 0.01, 4.3496},
    {kResonance, false, "Resonance", "%", 50.0, 0.0, 100.0, 0.01, 1.0},
    {kType, true, "Type", "", 0.0, 0.0, 1.0, 1.0, 1.0},
};

static_assert(sizeof(kParamDefinitions) / sizeof(kParamDefinitions[0]) == kParamCount);
