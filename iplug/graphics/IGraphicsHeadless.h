#pragma once

#include "IGraphics.h"

// The editor where there is no window system: it draws into memory only and opens no window.
class IGraphicsHeadless : public IGraphics {
public:
    using IGraphics::IGraphics;
};
