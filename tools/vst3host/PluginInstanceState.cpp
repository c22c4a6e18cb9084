// State calls of a plug-in instance, through memory streams, in the order hosts use them.
#include "PluginInstance.h"

#include "MemoryStream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

tresult PluginInstance::getComponentState(std::vector<std::uint8_t>& bytes)
{
    MemoryStream stream;
    const tresult result = component_ ? component_->getState(&stream) : kInvalidArgument;
    // Replaced whatever the result: empty without a component, or whatever had been written when
    // getState failed.
    bytes = stream.bytes();
    return result;
}

tresult PluginInstance::setComponentState(const std::vector<std::uint8_t>& bytes)
{
    // This covers controller_ too: create() returns an instance only with both set, and destroy()
    // clears both.
    if (!component_)
        return kInvalidArgument;
    MemoryStream stream(bytes);
    const tresult component = component_->setState(&stream);
    // The component's reading moved the position; the controller has to start at the first byte
    // again.
    stream.rewind();
    // The controller gets the bytes even when the component refused them, but the component's
    // failure is the one reported.
    const tresult controller = controller_->setComponentState(&stream);
    return component != kResultOk ? component : controller;
}

tresult PluginInstance::getControllerState(std::vector<std::uint8_t>& bytes)
{
    MemoryStream stream;
    const tresult result = controller_ ? controller_->getState(&stream) : kInvalidArgument;
    bytes = stream.bytes();
    return result;
}

tresult PluginInstance::setControllerState(const std::vector<std::uint8_t>& bytes)
{
    if (!controller_)
        return kInvalidArgument;
    MemoryStream stream(bytes);
    return controller_->setState(&stream);
}

} // namespace vst3host
