/*
 * Keeps one audio bus's description and copies it into the record a host passes in.
 */
#include "AudioBus.h"

#include "String128.h"

#include <cstring>

namespace Steinberg::Vst {

AudioBus::AudioBus(const char* busName, BusDirection busDirection, BusType type, SpeakerArrangement speakers,
                   uint32 busFlags)
    : direction(busDirection)
    , busType(type)
    , flags(busFlags)
    , arrangement(speakers)
{
    AsciiToString128(busName, name);
}

void AudioBus::getInfo(BusInfo& info) const
{
    info.mediaType = kAudio;
    info.direction = direction;
    // Worked out from the current arrangement on each call, so a later setArrangement shows here;
    // a stereo arrangement gives 2.
    info.channelCount = getChannelCount();
    std::memcpy(info.name, name, sizeof(name));
    info.busType = busType;
    info.flags = flags;
}

} // namespace Steinberg::Vst
