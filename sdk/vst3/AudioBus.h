// One audio bus of a component: its description for hosts and its speaker arrangement.
#pragma once

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/vstspeaker.h"

namespace Steinberg::Vst {

class AudioBus {
public:
    AudioBus(const char* name, BusDirection direction, BusType busType, SpeakerArrangement arrangement,
             uint32 flags = BusInfo::kDefaultActive);

    // Fills the host's bus description.
    void getInfo(BusInfo& info) const;

    SpeakerArrangement getArrangement() const { return arrangement; }
    void setArrangement(SpeakerArrangement newArrangement) { arrangement = newArrangement; }
    int32 getChannelCount() const { return SpeakerArr::getChannelCount(arrangement); }

private:
    String128 name;
    BusDirection direction;
    BusType busType;
    uint32 flags;
    SpeakerArrangement arrangement;
};

} // namespace Steinberg::Vst
