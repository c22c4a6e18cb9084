#pragma once
// A host stream over a byte vector, as hosts pass to state calls.

#include "HostObject.h"

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vst3host {

/// IBStream over bytes held in memory. Writes extend the data; seeking past the end is allowed and a
/// later write fills the gap with zeros. How a read that runs past the end answers is selectable,
/// because hosts differ and plug-ins must cope with both.
class MemoryStream : public HostObject<Steinberg::IBStream> {
public:
    /// A read asking for more bytes than are left: copy what is left and answer ok (most hosts), or
    /// copy what is left and answer false.
    enum class ShortRead { kOk, kFalse };

    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes);

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

    /// The stream's bytes.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    /// Current read/write position.
    std::int64_t position() const { return position_; }
    /// Moves to the start, as a host does before handing written state back.
    void rewind() { position_ = 0; }

    /// Chooses how reads past the end answer (default kOk).
    void setShortRead(ShortRead mode) { shortRead_ = mode; }
    /// Lets every read deliver at most `bytes` bytes, answering ok (a stream that hands data over in
    /// pieces, as a socket or a file read in parts does); 0 removes the limit.
    void setReadPiece(std::size_t bytes) { readPiece_ = bytes; }
    /// Makes writes answer false and store nothing (a full disk, a broken pipe): every write from the
    /// `fromCall`-th on, counting this stream's writes from 1.
    void setFailWrites(bool fail, int fromCall = 1)
    {
        failWrites_ = fail;
        failFromCall_ = fromCall;
    }
    /// Lets the stream hold at most `limit` bytes: a write running past it stores what fits, answers ok
    /// and reports the bytes it stored (a short write).
    void setWriteLimit(std::size_t limit) { writeLimit_ = limit; }

    /// Calls made so far, to check that a plug-in left a stream alone.
    int readCalls() const { return readCalls_; }
    int writeCalls() const { return writeCalls_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
    ShortRead shortRead_ = ShortRead::kOk;
    bool failWrites_ = false;
    int failFromCall_ = 1;
    std::size_t writeLimit_ = SIZE_MAX;
    std::size_t readPiece_ = 0;
    int readCalls_ = 0;
    int writeCalls_ = 0;
};

} // namespace vst3host
