#pragma once

#include <cstddef>

// A growable array of bytes for state data. Growth never throws: a failed growth leaves the chunk as it
// was and reports false. Numbers are stored little-endian whatever the platform.
class ByteChunk {
public:
    ByteChunk() = default;
    ~ByteChunk();
    ByteChunk(ByteChunk&& other) noexcept;
    ByteChunk& operator=(ByteChunk&& other) noexcept;
    ByteChunk(const ByteChunk&) = delete;
    ByteChunk& operator=(const ByteChunk&) = delete;

    int Size() const { return mSize; }
    unsigned char* GetBytes() { return mBytes; }
    const unsigned char* GetBytes() const { return mBytes; }

    // Sets the length; new bytes are zero. False (and nothing changed) when memory runs out or size < 0.
    bool Resize(int size);
    void Clear();
    // Appends size bytes; false (and nothing changed) when memory runs out or the arguments are unusable. The
    // bytes may lie in the chunk itself.
    bool PutBytes(const void* bytes, int size);
    // Appends an 8-byte IEEE 754 double, little-endian.
    bool PutDouble(double value);
    // Reads the double at startPos into value; the position after it, or -1 when fewer than 8 bytes are left.
    int GetDouble(double* value, int startPos) const;

private:
    unsigned char* mBytes = nullptr;
    int mSize = 0;
    int mCapacity = 0;
};
