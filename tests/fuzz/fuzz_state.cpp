// The set-state calls with fuzzed bytes through fuzzed stream behaviour (pieces, short and failing reads,
// counts the stream misreports). After any restore the state is whole, in range and restores to itself.
#include "FuzzModule.h"
#include "StateValues.h"

#include "vst3host/HostObject.h"
#include "vst3host/MemoryStream.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimfuzz;

namespace {

// A host stream whose reads behave as the input says.
class FuzzStream : public vst3host::HostObject<IBStream> {
public:
    struct Behaviour {
        int32 piece;         // at most this many bytes per read (0: no limit)
        int failFromCall;    // reads from this call on answer false with nothing (0: never)
        bool shortIsFalse;   // a read running past the end answers false
        bool overstateCount; // the stream reports more bytes than it delivered
    };

    FuzzStream(std::vector<std::uint8_t> bytes, Behaviour behaviour) : bytes_(std::move(bytes)), behaviour_(behaviour) {}

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        ++calls_;
        if (numBytesRead != nullptr)
            *numBytesRead = 0;
        if (buffer == nullptr || numBytes < 0)
            return kInvalidArgument;
        if (behaviour_.failFromCall > 0 && calls_ >= behaviour_.failFromCall)
            return kResultFalse;
        int32 count = std::min<int32>(numBytes, static_cast<int32>(bytes_.size() - position_));
        const bool piece = behaviour_.piece > 0 && count > behaviour_.piece;
        if (piece)
            count = behaviour_.piece;
        if (count > 0)
            std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(count));
        position_ += static_cast<size_t>(count);
        if (numBytesRead != nullptr)
            *numBytesRead = behaviour_.overstateCount ? count + 5 : count;
        return count < numBytes && !piece && behaviour_.shortIsFalse ? kResultFalse : kResultOk;
    }
    tresult PLUGIN_API write(void*, int32, int32*) override { return kResultFalse; }
    tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultFalse; }
    tresult PLUGIN_API tell(int64* pos) override
    {
        if (pos != nullptr)
            *pos = static_cast<int64>(position_);
        return kResultOk;
    }

private:
    std::vector<std::uint8_t> bytes_;
    size_t position_ = 0;
    Behaviour behaviour_;
    int calls_ = 0;
};

// The state both sides write now: 28 bytes, finite values in range, a flag of 0 or 1, the same on both sides.
std::vector<std::uint8_t> CheckedState(vst3host::PluginInstance& instance)
{
    std::vector<std::uint8_t> component, controller;
    QIM_FUZZ_CHECK(instance.getComponentState(component) == kResultOk);
    QIM_FUZZ_CHECK(instance.getControllerState(controller) == kResultOk);
    QIM_FUZZ_CHECK(component == controller);
    QIM_FUZZ_CHECK(component.size() == 28);
    const double ranges[3][2] = {{20.0, 20000.0}, {0.0, 100.0}, {0.0, 1.0}};
    for (size_t v = 0; v < 3; ++v) {
        const double value = StateValueAt(component.data() + 8 * v);
        QIM_FUZZ_CHECK(std::isfinite(value));
        QIM_FUZZ_CHECK(value >= ranges[v][0] && value <= ranges[v][1]);
    }
    QIM_FUZZ_CHECK((component[24] == 0 || component[24] == 1) && component[25] == 0 && component[26] == 0 &&
                   component[27] == 0);
    return component;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    auto instance = CreateQim();
    // A few restores in a row, each through one of the three entries and its own stream behaviour.
    const int restores = input.ConsumeIntegralInRange(1, 3);
    for (int r = 0; r < restores && input.remaining_bytes() > 0; ++r) {
        const int entry = input.ConsumeIntegralInRange(0, 2);
        FuzzStream::Behaviour behaviour{};
        behaviour.piece = input.ConsumeIntegralInRange(0, 30);
        behaviour.failFromCall = input.ConsumeIntegralInRange(0, 4);
        behaviour.shortIsFalse = input.ConsumeBool();
        behaviour.overstateCount = input.ConsumeBool();
        const size_t length = input.ConsumeIntegralInRange<size_t>(0, 40);
        FuzzStream stream(input.ConsumeBytes<std::uint8_t>(length), behaviour);
        const tresult result = entry == 0   ? instance->component()->setState(&stream)
                               : entry == 1 ? instance->controller()->setState(&stream)
                                            : instance->controller()->setComponentState(&stream);
        QIM_FUZZ_CHECK(result == kResultOk || result == kResultFalse);

        const std::vector<std::uint8_t> state = CheckedState(*instance);
        // What it wrote restores to itself, on a fresh instance too.
        QIM_FUZZ_CHECK(instance->setComponentState(state) == kResultOk);
        QIM_FUZZ_CHECK(CheckedState(*instance) == state);
        auto fresh = CreateQim();
        QIM_FUZZ_CHECK(fresh->setControllerState(state) == kResultOk);
        QIM_FUZZ_CHECK(CheckedState(*fresh) == state);
    }
    return 0;
}
