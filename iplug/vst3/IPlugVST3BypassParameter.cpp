/*
 * Sets up an automatable on/off parameter that starts off, and snaps its plain value: 0.5 gives 0,
 * 0.51 gives 1.
 */
#include "IPlugVST3BypassParameter.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugVST3BypassParameter::IPlugVST3BypassParameter(const char* title, ParamID id)
  : Parameter(title, id, "", 0.0, 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass)
{
}

ParamValue IPlugVST3BypassParameter::toPlain(ParamValue normalized) const
{
  return IsOn(normalized) ? 1.0 : 0.0;
}
