/*
 * Chooses the editor class at compile time, so a build includes only the header of its own
 * platform.
 */
#include "MakeGraphics.h"

#if defined(_WIN32)
#include "IGraphicsWin.h"
#else
#include "IGraphicsHeadless.h"
#endif

std::unique_ptr<IGraphics> MakeGraphics(IPlugBase* plug, int width, int height, int fps)
{
#if defined(_WIN32)
    return std::make_unique<IGraphicsWin>(plug, width, height, fps);
#else
    return std::make_unique<IGraphicsHeadless>(plug, width, height, fps);
#endif
}
