#include "AAX_CEffectGUI_IPLUG.h"

#include <new>

#include "IPlugAAX.h"

AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create()
{
    return new (std::nothrow) AAX_CEffectGUI_IPLUG();
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
    // Only instances of this module come here; anything else gets no editor.
    mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer() { }

void AAX_CEffectGUI_IPLUG::DeleteViewContainer() { }

void AAX_CEffectGUI_IPLUG::ViewSize(int32_t& width, int32_t& height) const
{
    width = 0;
    height = 0;
}
