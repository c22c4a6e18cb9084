/*
 * A stream over a byte vector in which read, write and seek share one position. Its settings can
 * split reads into pieces, choose the result of a short read, cap the stored size or make writes
 * fail from a given call on. The call counters also count calls that are refused.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace vst3host {

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    ++readCalls_;
    if (numBytesRead != nullptr)
        *numBytesRead = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    const auto size = static_cast<std::int64_t>(bytes_.size());
    // seek allows positions past the end, where the difference is negative; the clamp turns that
    // into nothing left to read.
    const auto available = std::max<std::int64_t>(0, size - position_);
    auto count = static_cast<int32>(std::min<std::int64_t>(numBytes, available));
    // A piece is not a short read: the rest follows in the next call.
    const bool piece = readPiece_ > 0 && static_cast<std::size_t>(count) > readPiece_;
    // With a piece size of 3, a request for 8 bytes with 10 available delivers 3 and returns
    // kResultOk.
    if (piece)
        count = static_cast<int32>(readPiece_);
    if (count > 0)
        std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(count));
    position_ += count;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    // With 2 bytes left, a request for 4 delivers 2; the result is kResultFalse only if shortRead_
    // is set to kFalse.
    return count < numBytes && !piece && shortRead_ == ShortRead::kFalse ? kResultFalse : kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    ++writeCalls_;
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    // The counter was raised above, so calls count from 1 and failFromCall_ names the first one
    // refused.
    if (failWrites_ && writeCalls_ >= failFromCall_)
        return kResultFalse;
    const auto position = static_cast<std::size_t>(position_);
    // With a limit of 10 and the position at 8, a write of 4 stores 2 bytes and still returns
    // kResultOk, so the cut shows only in numBytesWritten.
    const std::size_t room = writeLimit_ > position ? writeLimit_ - position : 0;
    const auto count = static_cast<int32>(std::min(static_cast<std::size_t>(numBytes), room));
    const std::size_t end = position + static_cast<std::size_t>(count);
    // Grows the vector but never shrinks it; a gap left by seeking past the end is filled with
    // zeros.
    if (end > bytes_.size())
        bytes_.resize(end, 0);
    if (count > 0)
        std::memcpy(bytes_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ += count;
    if (numBytesWritten != nullptr)
        *numBytesWritten = count;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    std::int64_t base = 0;
    switch (mode) {
    case kIBSeekSet: base = 0; break;
    case kIBSeekCur: base = position_; break;
    case kIBSeekEnd: base = static_cast<std::int64_t>(bytes_.size()); break;
    default: return kInvalidArgument;
    }
    // A negative target is refused before position_ changes, so the position is never below 0.
    if (base + pos < 0)
        return kInvalidArgument;
    position_ = base + pos;
    if (result != nullptr)
        *result = position_;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = position_;
    return kResultOk;
}

} // namespace vst3host
