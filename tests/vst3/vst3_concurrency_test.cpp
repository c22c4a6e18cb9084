// The built Qim.vst3 driven from several host threads at once, as hosts do: audio on one thread while
// others edit parameters, save and restore both sides' state and ask for texts. Under ThreadSanitizer it
// shows every unsynchronised access; in every build the instance must come out whole.
#include "QimModule.h"

#include "vst3host/MemoryStream.h"
#include "vst3host/Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

constexpr int kBlocks = 400;
constexpr int32 kFrames = 128;

TEST(Vst3Concurrency, AudioGoesOnWhileOtherThreadsEditSaveRestoreAndReadTexts)
{
    vst3host::ProcessingSetup setup;
    setup.maxBlockSize = kFrames;
    auto instance = StartQim(setup);
    ASSERT_NE(instance, nullptr);
    IEditController* controller = instance->controller();
    IComponent* component = instance->component();
    std::atomic<bool> done{false};
    std::atomic<int> notFinite{0};
    // Audio runs until the other threads have each made this many rounds, so that the calls overlap.
    constexpr int kRounds = 50;
    std::atomic<int> editRounds{0};
    std::atomic<int> stateRounds{0};

    std::thread audio([&] {
        std::vector<float> left(kFrames), right(kFrames);
        for (int b = 0; b < kBlocks || editRounds < kRounds || stateRounds < kRounds; ++b) {
            for (int32 i = 0; i < kFrames; ++i) {
                left[static_cast<size_t>(i)] = std::sin(0.05f * static_cast<float>(i + b * kFrames));
                right[static_cast<size_t>(i)] = -left[static_cast<size_t>(i)];
            }
            vst3host::ParameterChanges changes;
            changes.add(kCutoffId, (b % 10) / 10.0);
            if (b % 50 == 0)
                changes.add(kBypassId, (b / 50) % 2 == 0 ? 1.0 : 0.0);
            if (b % 120 == 0)
                changes.add(kPresetId, 0.0);
            float* channels[] = {left.data(), right.data()};
            instance->process(channels, channels, kFrames, &changes);
            for (int32 i = 0; i < kFrames; ++i)
                if (!std::isfinite(left[static_cast<size_t>(i)]) || !std::isfinite(right[static_cast<size_t>(i)]))
                    ++notFinite;
        }
        done = true;
    });

    std::thread edits([&] {
        for (int n = 0; !done; ++n) {
            const ParamID id = n % 5 == 0 ? kBypassId : static_cast<ParamID>(n % 3);
            controller->setParamNormalized(id, (n % 7) / 6.0);
            controller->getParamNormalized(id);
            controller->getParamNormalized(kPresetId);
            String128 text{};
            controller->getParamStringByValue(id, (n % 11) / 10.0, text);
            controller->getParamStringByValue(kPresetId, 0.5, text);
            TChar typed[128] = {};
            vst3host::toUtf16("1234.5", typed);
            ParamValue normalized = 0;
            controller->getParamValueByString(kCutoffId, typed, normalized);
            controller->normalizedParamToPlain(id, 0.3);
            controller->plainParamToNormalized(id, 0.3);
            instance->processor()->getTailSamples();
            ++editRounds;
        }
    });

    std::thread states([&] {
        for (int n = 0; !done; ++n) {
            vst3host::MemoryStream saved;
            (n % 2 == 0 ? static_cast<IEditController*>(controller)->getState(&saved)
                        : static_cast<IComponent*>(component)->getState(&saved));
            vst3host::MemoryStream restore(saved.bytes());
            if (n % 3 == 0)
                component->setState(&restore);
            else if (n % 3 == 1)
                controller->setState(&restore);
            else
                controller->setComponentState(&restore);
            ++stateRounds;
        }
    });

    audio.join();
    edits.join();
    states.join();
    EXPECT_EQ(notFinite.load(), 0);

    // Whole afterwards: the state has its length, and restores to itself.
    std::vector<std::uint8_t> state, again;
    ASSERT_EQ(instance->getComponentState(state), kResultOk);
    ASSERT_EQ(state.size(), 28u);
    ASSERT_EQ(instance->setComponentState(state), kResultOk);
    ASSERT_EQ(instance->getComponentState(again), kResultOk);
    EXPECT_EQ(again, state);
}

} // namespace
