/*
 * Serves queues from a pool: the first used_ entries belong to the current block, the rest wait
 * for reuse with their old ID and points until addParameterData resets them.
 */
#include "ParameterChanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= used_)
        return nullptr;
    return queues_[static_cast<std::size_t>(index)].get();
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // The search must stop at used_, since a queue beyond it may still carry this ID from an
    // earlier block.
    for (int32 i = 0; i < used_; ++i) {
        if (queues_[static_cast<std::size_t>(i)]->getParameterId() == id) {
            index = i;
            return queues_[static_cast<std::size_t>(i)].get();
        }
    }
    // After three parameters and a clear(), used_ is 0 and the pool holds 3, so the next three new
    // IDs reuse queues.
    if (used_ == static_cast<int32>(queues_.size()))
        queues_.push_back(std::make_unique<ParamValueQueue>(id));
    else
        queues_[static_cast<std::size_t>(used_)]->reset(id);
    index = used_++;
    return queues_[static_cast<std::size_t>(index)].get();
}

void ParameterChanges::add(ParamID id, ParamValue normalized, int32 sampleOffset)
{
    int32 index = 0;
    int32 pointIndex = 0;
    addParameterData(id, index)->addPoint(sampleOffset, normalized, pointIndex);
}

} // namespace vst3host
