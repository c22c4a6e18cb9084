/*
 * Keeps one parameter's points sorted by sample offset, with no two at the same offset. addPoint
 * finds the place by binary search, which relies on that order, and getPoint reads by index, so an
 * index holds only until the next insertion before it.
 */
#include "ParamValueQueue.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

ParamValueQueue::ParamValueQueue(ParamID id) : id_(id)
{
    points_.reserve(16);
}

int32 PLUGIN_API ParamValueQueue::getPointCount()
{
    return static_cast<int32>(points_.size());
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;
    sampleOffset = points_[static_cast<std::size_t>(index)].first;
    value = points_[static_cast<std::size_t>(index)].second;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // With points at 0, 64 and 128, adding 64 overwrites the second value and answers index 1;
    // adding 100 inserts before 128 and answers index 2.
    auto at = std::lower_bound(points_.begin(), points_.end(), sampleOffset,
                               [](const auto& point, int32 offset) { return point.first < offset; });
    if (at != points_.end() && at->first == sampleOffset)
        at->second = value;
    else
        at = points_.insert(at, {sampleOffset, value});
    index = static_cast<int32>(at - points_.begin());
    return kResultOk;
}

void ParamValueQueue::reset(ParamID id)
{
    id_ = id;
    points_.clear();
}

} // namespace vst3host
