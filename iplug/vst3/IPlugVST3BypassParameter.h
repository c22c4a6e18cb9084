#pragma once

#include "Parameter.h"

// The "Bypass" parameter as VST 3 hosts see it: one step, on above 0.5. Its plain value and its text follow
// the same rule as the processor, so that a host never shows "1" for a value that does not bypass.
class IPlugVST3BypassParameter : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3BypassParameter(const char* title, Steinberg::Vst::ParamID id);

  // 1 where the processor bypasses, else 0.
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;

  // Whether a normalised value bypasses: above 0.5 (not a number does not). The processor uses it too.
  static bool IsOn(double normalized) { return normalized > 0.5; }
};
