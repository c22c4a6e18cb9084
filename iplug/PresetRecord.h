#pragma once

#include "ByteChunk.h"

// One stored preset: whether it holds a state yet, its name and its state block.
struct PresetRecord {
    static constexpr int kMaxNameLen = 128; // bytes, terminator included

    bool initialized = false;
    char name[kMaxNameLen] = "empty";
    ByteChunk chunk;
};
