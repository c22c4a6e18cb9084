/*
 * Tells the plug-in the host's name and declines to create host objects.
 */
#include "HostApplication.h"

#include "Text.h"

using namespace Steinberg;

namespace vst3host {

HostApplication::HostApplication(std::string name) : name_(std::move(name)) {}

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
    if (name == nullptr)
        return kInvalidArgument;
    toUtf16(name_, name, 128);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID /*cid*/, TUID /*iid*/, void** obj)
{
    // Nulled so that the caller is not left with an old pointer after the refusal.
    if (obj != nullptr)
        *obj = nullptr;
    return kResultFalse;
}

} // namespace vst3host
