/*
 * Converts between the host's normalised value, a preset index and a preset name. With n presets
 * the parameter has n steps, so an index is the whole part of normalized * n, and the value 1.0
 * lands on n, one past the last preset.
 */
#include "IPlugVST3PresetParameter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "String128.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugVST3PresetParameter::IPlugVST3PresetParameter(const IPlugBase& plug, const char* title, ParamID id)
  : Parameter(title, id, "", 0.0, plug.NPresets(), ParameterInfo::kIsProgramChange),
    mPlug(plug)
{
}

double IPlugVST3PresetParameter::IndexOf(ParamValue normalized) const
{
  // NaN becomes -1, which toPlain then clamps to 0.
  return std::isnan(normalized) ? -1.0 : std::trunc(normalized * mPlug.NPresets());
}

int IPlugVST3PresetParameter::PresetIndex(double normalized, int nPresets)
{
  // Written so that not-a-number fails the range check.
  const double index = std::trunc(normalized * nPresets);
  // With 4 presets, 0.75 gives index 3, while 1.0 gives 4 and therefore -1, for which toString
  // writes an empty text.
  return index >= 0.0 && index < static_cast<double>(nPresets) ? static_cast<int>(index) : -1;
}

void IPlugVST3PresetParameter::toString(ParamValue normalized, String128 string) const
{
  const int index = PresetIndex(normalized, mPlug.NPresets());
  AsciiToString128(index >= 0 ? mPlug.GetPresetName(index) : "", string);
}

bool IPlugVST3PresetParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  char text[IPlugBase::kMaxNameLen];
  String128ToAscii(string, text, sizeof(text));
  for (int i = 0; i < mPlug.NPresets(); ++i)
  {
    // The match is exact, and the first preset wins when several share a name.
    if (std::strcmp(text, mPlug.GetPresetName(i)) == 0)
    {
      normalized = toNormalized(i);
      return true;
    }
  }
  return false;
}

ParamValue IPlugVST3PresetParameter::toPlain(ParamValue normalized) const
{
  return std::clamp(IndexOf(normalized), 0.0, static_cast<double>(mPlug.NPresets()));
}

ParamValue IPlugVST3PresetParameter::toNormalized(ParamValue plain) const
{
  const int nPresets = mPlug.NPresets();
  // Without presets the division below would be by zero.
  if (nPresets < 1 || std::isnan(plain))
    return 0.0;
  // The upper bound is n rather than n - 1, so that plain n and normalised 1.0 convert into each
  // other.
  const double index = std::clamp(std::trunc(plain), 0.0, static_cast<double>(nPresets));
  double normalized = index / nPresets;
  // index / n times n may round to just below index; the next value up then selects it.
  if (IndexOf(normalized) < index)
    normalized = std::nextafter(normalized, 1.0);
  return normalized;
}
