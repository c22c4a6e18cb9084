/*
 * Keeps state bytes in one block from the C heap that grows by reallocation. Appended values all
 * pass through PutBytes, which lengthens the chunk with Resize and then copies, while GetDouble
 * reads at a byte position and returns the next one, so reads can be chained.
 */
#include "ByteChunk.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "LittleEndian.h"

ByteChunk::~ByteChunk()
{
    std::free(mBytes);
}

// The source is left empty with a null pointer, so the block has one owner and is freed once.
ByteChunk::ByteChunk(ByteChunk&& other) noexcept
    : mBytes(std::exchange(other.mBytes, nullptr)), mSize(std::exchange(other.mSize, 0)),
      mCapacity(std::exchange(other.mCapacity, 0))
{
}

ByteChunk& ByteChunk::operator=(ByteChunk&& other) noexcept
{
    if (this != &other) {
        std::free(mBytes);
        mBytes = std::exchange(other.mBytes, nullptr);
        mSize = std::exchange(other.mSize, 0);
        mCapacity = std::exchange(other.mCapacity, 0);
    }
    return *this;
}

// From an empty chunk, Resize(100) doubles 64 to 128. Once doubling would overflow int, the exact
// size is taken.
bool ByteChunk::Resize(int size)
{
    if (size < 0)
        return false;
    if (size > mCapacity) {
        // Grow geometrically so that appending value by value stays cheap.
        int capacity = mCapacity < 64 ? 64 : mCapacity;
        while (capacity < size)
            capacity = capacity > INT_MAX / 2 ? size : capacity * 2;
        void* grown = std::realloc(mBytes, static_cast<size_t>(capacity));
        if (grown == nullptr)
            return false;
        mBytes = static_cast<unsigned char*>(grown);
        mCapacity = capacity;
    }
    if (size > mSize)
        std::memset(mBytes + mSize, 0, static_cast<size_t>(size - mSize));
    mSize = size;
    return true;
}

// Keeps the block for reuse; a later Resize zeroes the old bytes it uncovers.
void ByteChunk::Clear()
{
    mSize = 0;
}

bool ByteChunk::PutBytes(const void* bytes, int size)
{
    if (size < 0 || (size > 0 && bytes == nullptr) || size > INT_MAX - mSize)
        return false;
    // Growing may move the bytes: a source inside the chunk is found again by its offset.
    const auto* source = static_cast<const unsigned char*>(bytes);
    // std::less orders pointers even into unrelated blocks, where a plain < is unspecified.
    const std::less<const unsigned char*> before;
    const bool inside = size > 0 && mBytes != nullptr && !before(source, mBytes) && before(source, mBytes + mSize);
    const ptrdiff_t offset = inside ? source - mBytes : 0;
    const int start = mSize;
    if (!Resize(mSize + size))
        return false;
    if (inside)
        source = mBytes + offset;
    if (size > 0)
        std::memmove(mBytes + start, source, static_cast<size_t>(size));
    return true;
}

bool ByteChunk::PutDouble(double value)
{
    unsigned char bytes[8];
    WriteDoubleLE(value, bytes);
    return PutBytes(bytes, 8);
}

int ByteChunk::GetDouble(double* value, int startPos) const
{
    // Widened to 64 bits so that a startPos near INT_MAX cannot overflow the sum.
    if (value == nullptr || startPos < 0 || static_cast<int64_t>(startPos) + 8 > mSize)
        return -1;
    *value = ReadDoubleLE(mBytes + startPos);
    return startPos + 8;
}
