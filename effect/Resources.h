// The editor's bitmaps: resource type "PNG", the numeric IDs the module carries them under, and the file
// each was made from (its extension also tells the loader how to decode it). Read by the C++ code, the
// Windows resource script and the build's resource table, so only preprocessor definitions.
#pragma once

#define kBackgroundBitmapId 101
#define kBackgroundBitmapFile "resources/img/background.png"
#define kKnobBitmapId 102
#define kKnobBitmapFile "resources/img/knob.png"
#define kSwitchBitmapId 103
#define kSwitchBitmapFile "resources/img/switch.png"

// Everything the module embeds, one X(id, type, file) each; file names are relative to this folder.
#define QIM_MODULE_RESOURCES(X)                         \
    X(kBackgroundBitmapId, PNG, kBackgroundBitmapFile) \
    X(kKnobBitmapId, PNG, kKnobBitmapFile)             \
    X(kSwitchBitmapId, PNG, kSwitchBitmapFile)
