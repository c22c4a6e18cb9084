// The host library's own objects: the streams, queues and loader the module's tests rely on.

#include "vst3host/HostApplication.h"
#include "vst3host/MemoryStream.h"
#include "vst3host/ParameterChanges.h"
#include "vst3host/Text.h"
#include "vst3host/Vst3Module.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

using namespace Steinberg;
using vst3host::MemoryStream;

namespace {

// Takes ints so that tests can list plain literals without casts; each value keeps its low eight
// bits.
std::vector<std::uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(MemoryStream, ReadsBackWhatWasWritten)
{
    MemoryStream stream;
    std::array<std::uint8_t, 3> data{1, 2, 3};
    // Starts at a count no successful call reports, so a write that leaves it unset is noticed.
    int32 written = -1;
    ASSERT_EQ(stream.write(data.data(), 3, &written), kResultOk);
    EXPECT_EQ(written, 3);
    // The stream has one position for reading and writing. It stands at 3 after the write, so
    // without the rewind the read would find nothing.
    stream.rewind();
    std::array<std::uint8_t, 3> back{};
    int32 read = -1;
    ASSERT_EQ(stream.read(back.data(), 3, &read), kResultOk);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(back, data);
}

TEST(MemoryStream, ShortReadAnswersByMode)
{
    // The mode changes only the result code of a short read; the count and the bytes delivered are
    // the same in both.
    struct Case { MemoryStream::ShortRead mode; tresult answer; };
    for (const Case c : {Case{MemoryStream::ShortRead::kOk, kResultOk}, Case{MemoryStream::ShortRead::kFalse, kResultFalse}}) {
        MemoryStream stream(bytes({7, 8}));
        stream.setShortRead(c.mode);
        // A filler that differs from the data, so a read that touched bytes it did not deliver
        // would show.
        std::array<std::uint8_t, 4> out{0xEE, 0xEE, 0xEE, 0xEE};
        int32 read = -1;
        EXPECT_EQ(stream.read(out.data(), 4, &read), c.answer);
        EXPECT_EQ(read, 2);
        EXPECT_EQ(out, (std::array<std::uint8_t, 4>{7, 8, 0xEE, 0xEE})) << "bytes beyond the data are left alone";
        // At the end: nothing more, same answer.
        EXPECT_EQ(stream.read(out.data(), 1, &read), c.answer);
        EXPECT_EQ(read, 0);
    }
}

TEST(MemoryStream, PiecesAreDeliveredOneReadAtATime)
{
    MemoryStream stream(bytes({1, 2, 3, 4, 5}));
    stream.setShortRead(MemoryStream::ShortRead::kFalse);
    // Caps each read at two bytes however many are asked for: 5 asked gives 2, 3 asked gives 2
    // more, and one byte remains.
    stream.setReadPiece(2);
    std::array<std::uint8_t, 5> out{};
    int32 read = -1;
    // A full piece is answered with kResultOk even in the kFalse mode, although fewer bytes came
    // than were asked for. A reader has to go by the count and not by the result alone.
    EXPECT_EQ(stream.read(out.data(), 5, &read), kResultOk);
    EXPECT_EQ(read, 2);
    EXPECT_EQ(stream.read(out.data() + 2, 3, &read), kResultOk);
    EXPECT_EQ(read, 2);
    // The last byte is less than a piece: past the end the stream answers by its mode.
    EXPECT_EQ(stream.read(out.data() + 4, 2, &read), kResultFalse);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(out, (std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));
}

TEST(MemoryStream, WholeReadIsOkInEitherMode)
{
    MemoryStream stream(bytes({1, 2, 3, 4}));
    stream.setShortRead(MemoryStream::ShortRead::kFalse);
    std::int32_t value = 0;
    // The count pointer may be null; the position then shows that all four bytes were consumed.
    EXPECT_EQ(stream.read(&value, 4, nullptr), kResultOk);
    EXPECT_EQ(stream.position(), 4);
}

TEST(MemoryStream, SeekAndTell)
{
    MemoryStream stream(bytes({1, 2, 3, 4, 5}));
    int64 position = -1;
    // The position goes to 2 from the start, to 2 + 1 = 3 from the current place, and to 5 - 1 = 4
    // from the end.
    EXPECT_EQ(stream.seek(2, IBStream::kIBSeekSet, &position), kResultOk);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(stream.seek(1, IBStream::kIBSeekCur, &position), kResultOk);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(stream.seek(-1, IBStream::kIBSeekEnd, &position), kResultOk);
    EXPECT_EQ(position, 4);
    // 4 - 6 = -2 lies before the start, so the seek is refused. The next call is refused for its
    // mode, as 7 is none of the three.
    EXPECT_EQ(stream.seek(-6, IBStream::kIBSeekCur, &position), kInvalidArgument);
    EXPECT_EQ(stream.seek(0, 7, nullptr), kInvalidArgument);
    EXPECT_EQ(stream.tell(&position), kResultOk);
    EXPECT_EQ(position, 4) << "a refused seek leaves the position";
    EXPECT_EQ(stream.tell(nullptr), kInvalidArgument);
}

TEST(MemoryStream, WritePastTheEndFillsTheGapWithZeros)
{
    MemoryStream stream(bytes({1}));
    // Position 3 is past the single byte held. The later write grows the data to four bytes, and
    // the skipped places 1 and 2 read as zero.
    stream.seek(3, IBStream::kIBSeekSet, nullptr);
    std::uint8_t value = 9;
    stream.write(&value, 1, nullptr);
    EXPECT_EQ(stream.bytes(), bytes({1, 0, 0, 9}));
}

TEST(MemoryStream, FailingWritesStoreNothing)
{
    MemoryStream stream;
    stream.setFailWrites(true);
    std::uint8_t value = 9;
    int32 written = -1;
    // A failed write reports zero bytes and leaves the position, but it still counts as a call, so
    // a test can tell a refused write from one never tried.
    EXPECT_EQ(stream.write(&value, 1, &written), kResultFalse);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(stream.bytes().empty());
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.writeCalls(), 1);
}

TEST(MemoryStream, BadArgumentsAreRefused)
{
    MemoryStream stream(bytes({1}));
    std::uint8_t value = 0;
    // A missing buffer or a negative count is refused before anything moves, which the unchanged
    // position confirms at the end.
    EXPECT_EQ(stream.read(nullptr, 1, nullptr), kInvalidArgument);
    EXPECT_EQ(stream.read(&value, -1, nullptr), kInvalidArgument);
    EXPECT_EQ(stream.write(nullptr, 1, nullptr), kInvalidArgument);
    EXPECT_EQ(stream.position(), 0);
}

TEST(HostObject, AnswersItsInterfaceAndCountsReferences)
{
    MemoryStream stream;
    void* object = nullptr;
    EXPECT_EQ(stream.queryInterface(IBStream::iid, &object), kResultOk);
    // Compared through the interface type, because a base class need not share the address of the
    // whole object.
    EXPECT_EQ(object, static_cast<IBStream*>(&stream));
    EXPECT_EQ(stream.queryInterface(FUnknown::iid, &object), kResultOk);
    // Each successful query adds one reference. The count covers only what callers took, so it
    // starts at zero, and it may return there without destroying this stream, which lives on the
    // stack.
    EXPECT_EQ(stream.pluginReferences(), 2u);
    stream.release();
    stream.release();
    EXPECT_EQ(stream.pluginReferences(), 0u);
    // Set to something non-null, so the check below proves that a refused query clears the
    // pointer.
    object = &stream;
    EXPECT_EQ(stream.queryInterface(Vst::IParameterChanges::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
}

TEST(ParamValueQueue, KeepsPointsInOffsetOrder)
{
    vst3host::ParamValueQueue queue(4);
    int32 index = -1;
    // The index comes back as the place the point took. Offset 10 takes place 0, offset 0 goes in
    // before it at place 0, and the second 10 finds the earlier one, now at place 1.
    queue.addPoint(10, 0.5, index);
    EXPECT_EQ(index, 0);
    queue.addPoint(0, 0.25, index);
    EXPECT_EQ(index, 0);
    queue.addPoint(10, 0.75, index);
    EXPECT_EQ(index, 1) << "a point at the same offset replaces the earlier one";
    ASSERT_EQ(queue.getPointCount(), 2);
    int32 offset = -1;
    Vst::ParamValue value = -1;
    ASSERT_EQ(queue.getPoint(1, offset, value), kResultOk);
    EXPECT_EQ(offset, 10);
    EXPECT_EQ(value, 0.75);
    EXPECT_EQ(queue.getPoint(2, offset, value), kInvalidArgument);
    EXPECT_EQ(queue.getPoint(-1, offset, value), kInvalidArgument);
}

TEST(ParameterChanges, OneQueuePerParameterReusedAfterClear)
{
    vst3host::ParameterChanges changes;
    changes.add(2, 0.1);
    changes.add(0, 0.2);
    // Offset 5 gives parameter 2 a second point instead of replacing its first. Queues stand in
    // order of first use, so parameter 2 is at index 0 and parameter 0 at index 1.
    changes.add(2, 0.3, 5);
    ASSERT_EQ(changes.getParameterCount(), 2);
    int32 index = -1;
    // Asking for a parameter that already has a queue returns that queue and adds none.
    Vst::IParamValueQueue* queue = changes.addParameterData(2, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(queue, changes.getParameterData(0));
    EXPECT_EQ(queue->getPointCount(), 2);
    EXPECT_EQ(changes.getParameterData(2), nullptr);
    EXPECT_EQ(changes.getParameterData(-1), nullptr);

    changes.clear();
    EXPECT_EQ(changes.getParameterCount(), 0);
    // Parameter 7 now takes the first place, so neither the old ID 2 nor its two points may show
    // through.
    changes.add(7, 1.0);
    ASSERT_EQ(changes.getParameterCount(), 1);
    EXPECT_EQ(changes.getParameterData(0)->getParameterId(), 7u);
    EXPECT_EQ(changes.getParameterData(0)->getPointCount(), 1) << "a reused queue starts empty";
}

TEST(Text, RoundTripsAndCutsToTheField)
{
    Vst::String128 wide{};
    // The literal is split before "e" because a hex escape would take that letter as one more
    // digit. The note lies outside the 16-bit range and needs a surrogate pair.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x8E\xB5";  // umlaut, sharp s, euro, a note
    vst3host::toUtf16(text, wide, 128);
    EXPECT_EQ(vst3host::toUtf8(wide), text);

    // Room for four units: three characters and the terminating zero.
    Vst::TChar small[4];
    vst3host::toUtf16("Cutoff", small, 4);
    EXPECT_EQ(vst3host::toUtf8(small, 4), "Cut");
    EXPECT_EQ(small[3], 0);

    vst3host::HostApplication host("qimhost");
    // The buffer still holds the longer text from above, so the name reads back correctly only if
    // it is terminated.
    EXPECT_EQ(host.getName(wide), kResultOk);
    EXPECT_EQ(vst3host::toUtf8(wide), "qimhost");
    EXPECT_EQ(host.getName(nullptr), kInvalidArgument);
}

TEST(Vst3Module, FindsTheBinaryInsideABundle)
{
    const auto dir = std::filesystem::temp_directory_path() / "vst3host_test_bundle" / "Thing.vst3";
    // Only the bundle's outer directory is made, so the path must be worked out from its name and
    // not by finding the binary.
    std::filesystem::create_directories(dir);
#if SMTG_OS_WINDOWS
    const auto expected = dir / "Contents" / "x86_64-win" / "Thing.vst3";
#else
    const auto expected = dir / "Contents" / "x86_64-linux" / "Thing.so";
#endif
    EXPECT_EQ(vst3host::Vst3Module::binaryPath(dir), expected);
    EXPECT_EQ(vst3host::Vst3Module::binaryPath(expected), expected) << "a binary is taken as it is";
    std::filesystem::remove_all(dir.parent_path());
}

TEST(Vst3Module, ReportsWhatCannotBeLoaded)
{
    std::string error;
    EXPECT_EQ(vst3host::Vst3Module::load("no/such/Thing.vst3", error), nullptr);
    EXPECT_NE(error.find("no VST 3 module"), std::string::npos) << error;

    const auto notAModule = std::filesystem::temp_directory_path() / "vst3host_test_not_a_module.so";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(notAModule) << "plain text";
    // Cleared so that the message checked next can only come from the second load.
    error.clear();
    EXPECT_EQ(vst3host::Vst3Module::load(notAModule, error), nullptr);
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
    std::filesystem::remove(notAModule);
}

} // namespace
