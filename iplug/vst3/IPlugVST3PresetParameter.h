#pragma once

#include "IPlugBase.h"
#include "Parameter.h"

// The "Preset" program-change parameter as VST 3 hosts see it. A normalised value v selects preset
// trunc(v x preset count), the index the processor applies, and its text is that preset's name ("" where
// there is no such preset: at 1.0 and outside [0, 1]). Its plain value is that index.
class IPlugVST3PresetParameter : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3PresetParameter(const IPlugBase& plug, const char* title, Steinberg::Vst::ParamID id);

  void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const override;
  // Accepts a preset's name; false for any other text.
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const override;
  // The preset index of a normalised value, limited to 0 ... preset count.
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;
  // The lowest normalised value that selects a preset index.
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const override;

  // The preset a normalised value selects, trunc(v x nPresets), or -1 when there is no such preset (at 1.0,
  // outside [0, 1], not a number). The controller's text and the processor's preset change both use it.
  static int PresetIndex(double normalized, int nPresets);

private:
  // The index trunc(v x preset count), unlimited: -1 for a value that is not a number.
  double IndexOf(Steinberg::Vst::ParamValue normalized) const;

  const IPlugBase& mPlug;
};
