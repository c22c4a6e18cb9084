#pragma once

#include "Canvas.h"

// The editor's three pictures. Each is drawn the same way on every run.

inline constexpr int kBackgroundWidth = 450;
inline constexpr int kBackgroundHeight = 178;
inline constexpr int kKnobSize = 100;
inline constexpr int kKnobFrames = 101;
inline constexpr int kSwitchWidth = 87;
inline constexpr int kSwitchFrameHeight = 45;

// The panel, with the name and the controls' labels around the places the controls cover.
Canvas DrawBackground();
// One knob image; value 0 is the lowest position (pointer at -135 degrees), 1 the highest (+135).
Canvas DrawKnob(float value);
// One switch image: lever up for high-pass, down for low-pass.
Canvas DrawSwitch(bool lowPass);
