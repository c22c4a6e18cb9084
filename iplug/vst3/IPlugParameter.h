#pragma once

#include "ParamRecord.h"
#include "Parameter.h"

// A plug-in parameter as VST 3 hosts see it. The value lives in the plug-in's ParamRecord, so the edit
// controller always reads what processing, presets and state restores last stored there.
class IPlugParameter : public Steinberg::Vst::Parameter
{
public:
  // Describes record under the given ID and unit.
  IPlugParameter(ParamRecord* record, Steinberg::Vst::ParamID id, Steinberg::Vst::UnitID unitId);

  Steinberg::Vst::ParamValue getNormalized() const override;
  // Sets the plain value from a normalised one; calls no hook and takes no lock.
  bool setNormalized(Steinberg::Vst::ParamValue normalized) override;
  void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const override;
  // The plain value of a normalised one, not quantised to the step.
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const override;

private:
  ParamRecord* mRecord;
};
