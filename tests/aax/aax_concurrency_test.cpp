// The built Qim.aaxplugin driven from several host threads at once, as AAX hosts do: render on the audio
// thread while others send parameter updates, save and restore the chunk, compare chunks and ask for texts.
// Under ThreadSanitizer it shows every unsynchronised access; in every build the instance must come out whole.
#include "QimAaxModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace qimtest;
using aaxhost::ChunkRecord;

namespace {

constexpr int kBlocks = 400;
constexpr int32_t kFrames = 128;
// Audio runs until the other threads have each made this many rounds, so that the calls overlap.
constexpr int kRounds = 50;

TEST(AaxConcurrency, AudioGoesOnWhileOtherThreadsUpdateSaveRestoreCompareAndReadTexts)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    AAX_IEffectParameters& effect = *instance->effect();
    std::atomic<bool> done{false};
    std::atomic<int> notFinite{0};
    std::atomic<int> updateRounds{0};
    std::atomic<int> chunkRounds{0};
    std::atomic<int> compareRounds{0};
    auto othersBehind = [&] { return updateRounds < kRounds || chunkRounds < kRounds || compareRounds < kRounds; };

    std::thread audio([&] {
        std::vector<float> left(kFrames), right(kFrames);
        for (int b = 0; b < kBlocks || othersBehind(); ++b) {
            for (int32_t i = 0; i < kFrames; ++i) {
                left[static_cast<size_t>(i)] = std::sin(0.05f * static_cast<float>(i + b * kFrames));
                right[static_cast<size_t>(i)] = -left[static_cast<size_t>(i)];
            }
            float* channels[] = {left.data(), right.data()};
            instance->render(channels, channels, kFrames);
            for (int32_t i = 0; i < kFrames; ++i)
                if (!std::isfinite(left[static_cast<size_t>(i)]) || !std::isfinite(right[static_cast<size_t>(i)]))
                    ++notFinite;
        }
        done = true;
    });

    // Host updates and the texts and values a host shows.
    std::thread updates([&] {
        const char* ids[] = {"1", "2", "3", "Master Bypass"};
        for (int n = 0; !done; ++n) {
            const char* id = ids[n % 4];
            effect.UpdateParameterNormalizedValue(id, (n % 7) / 6.0);
            double value = 0.0;
            effect.GetParameterNormalizedValue(id, &value);
            char text[32];
            effect.GetParameterStringFromValue(id, (n % 11) / 10.0, text, sizeof text);
            effect.GetParameterValueFromString("1", "1234.5Hz", &value);
            ++updateRounds;
        }
    });

    // The host's save and restore, answering the restore's automation requests as hosts do. Only this
    // thread answers them: the request list is the test host's own.
    std::thread chunks([&] {
        for (int n = 0; !done; ++n) {
            std::vector<std::uint8_t> saved;
            instance->saveChunk(saved);
            if (n % 2 == 0)
                instance->restoreChunk(saved);
            else
                instance->restoreChunk(StateBlock(200 + n % 500, n % 100, n % 2));
            ++chunkRounds;
        }
    });

    std::thread compares([&] {
        for (int n = 0; !done; ++n) {
            ChunkRecord record(kQimChunkID, StateBlock(1000, 50, 0));
            bool equal = false;
            effect.CompareActiveChunk(record.get(), &equal);
            uint32_t size = 0;
            effect.GetChunkSize(kQimChunkID, &size);
            int32_t changes = 0;
            effect.GetNumberOfChanges(&changes);
            ++compareRounds;
        }
    });

    audio.join();
    updates.join();
    chunks.join();
    compares.join();
    EXPECT_EQ(notFinite.load(), 0);

    // Whole afterwards: the chunk has its length and restores to itself.
    std::vector<std::uint8_t> state, again;
    ASSERT_EQ(instance->saveChunk(state), AAX_SUCCESS);
    ASSERT_EQ(state.size(), 24u);
    ChunkRecord record(kQimChunkID, state);
    ASSERT_EQ(effect.SetChunk(kQimChunkID, record.get()), AAX_SUCCESS);
    ASSERT_EQ(instance->saveChunk(again), AAX_SUCCESS);
    EXPECT_EQ(again, state);
}

} // namespace
