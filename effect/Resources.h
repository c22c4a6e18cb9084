// The editor's bitmaps: resource type "PNG", the numeric IDs the module carries them under, and the file
// each was made from (its extension also tells the loader how to decode it). Read by the C++ code and by the
// Windows resource script, so only preprocessor definitions.
#pragma once

#define kBackgroundBitmapId 101
#define kBackgroundBitmapFile "resources/img/background.png"
#define kKnobBitmapId 102
#define kKnobBitmapFile "resources/img/knob.png"
#define kSwitchBitmapId 103
#define kSwitchBitmapFile "resources/img/switch.png"
