/*
 * Adapts one ParamRecord to the host's parameter interface. The constructor copies the record's
 * names, step count, default and flags once into a ParameterInfo, while values and text
 * conversions go to the record at each call. The record is held by plain pointer and must outlive
 * this object.
 */
#include "IPlugParameter.h"

#include <cmath>

#include "String128.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

ParameterInfo DescribeRecord(const ParamRecord& record, ParamID id, UnitID unitId)
{
  // The braces zero the fields that are not set below.
  ParameterInfo info{};
  info.id = id;
  AsciiToString128(record.GetNameForHost(), info.title);
  AsciiToString128("", info.shortTitle);
  AsciiToString128(record.GetLabelForHost(), info.units);
  // A step count of 0 means continuous. For the other types it is one less than the number of
  // values: a range of 0 to 3 gives 3.
  info.stepCount =
    record.Type() == ParamRecord::kTypeDouble ? 0 : static_cast<int32>(record.GetMax() - record.GetMin());
  info.defaultNormalizedValue = record.GetDefaultNormalized();
  info.unitId = unitId;
  info.flags = record.GetCanAutomate() ? ParameterInfo::kCanAutomate : ParameterInfo::kNoFlags;
  return info;
}

}  // namespace

IPlugParameter::IPlugParameter(ParamRecord* record, ParamID id, UnitID unitId)
  : Parameter(DescribeRecord(*record, id, unitId)),
    mRecord(record)
{
}

ParamValue IPlugParameter::getNormalized() const
{
  return mRecord->GetNormalized();
}

bool IPlugParameter::setNormalized(ParamValue normalized)
{
  // NaN is turned down here, so the record keeps its old value.
  if (std::isnan(normalized))
    return false;
  mRecord->SetNormalized(normalized);
  return true;
}

void IPlugParameter::toString(ParamValue normalized, String128 string) const
{
  char text[128];
  mRecord->GetDisplayForHost(normalized, text, sizeof(text));
  AsciiToString128(text, string);
}

bool IPlugParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  char text[128];
  String128ToAscii(string, text, sizeof(text));
  normalized = mRecord->GetNormalizedFromText(text);
  return true;
}

ParamValue IPlugParameter::toPlain(ParamValue normalized) const
{
  return mRecord->GetNonNormalized(normalized);
}

ParamValue IPlugParameter::toNormalized(ParamValue plain) const
{
  return mRecord->GetNormalized(plain);
}
