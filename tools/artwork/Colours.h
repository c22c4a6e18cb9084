#pragma once

#include "Canvas.h"

// The colours the three pictures share, so the controls sit on the panel as one design.
namespace colours {

inline constexpr Colour kPanelTop = Rgb(58, 62, 68);
inline constexpr Colour kPanelBottom = Rgb(34, 36, 40);
inline constexpr Colour kGroove = Rgb(20, 21, 24);
inline constexpr Colour kAccent = Rgb(242, 152, 52);
inline constexpr Colour kLabel = Rgb(196, 200, 206);
inline constexpr Colour kDimLabel = Rgb(104, 108, 116);
inline constexpr Colour kShadow = Rgb(0, 0, 0);
inline constexpr Colour kHighlight = Rgb(255, 255, 255);

} // namespace colours
