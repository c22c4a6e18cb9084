#include "ComponentHandler.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
    record({EditEvent::Kind::kBegin, id, 0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    record({EditEvent::Kind::kPerform, id, valueNormalized, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
    record({EditEvent::Kind::kEnd, id, 0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    record({EditEvent::Kind::kRestart, 0, 0, flags});
    return kResultOk;
}

std::vector<EditEvent> ComponentHandler::events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

void ComponentHandler::clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
}

void ComponentHandler::record(const EditEvent& event)
{
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

} // namespace vst3host
