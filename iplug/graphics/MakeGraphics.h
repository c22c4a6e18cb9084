#pragma once

#include <memory>

#include "IGraphics.h"

// The editor of this platform: an IGraphicsWin on Windows, a window-less editor elsewhere.
std::unique_ptr<IGraphics> MakeGraphics(IPlugBase* plug, int width, int height, int fps = 25);
