/*
 * Takes the host's editor calls, keeps the effect and container pointers and runs the derived
 * editor's hooks, turning exceptions from the hooks that build or take down the view into a result
 * code.
 */
#include "AAX_CEffectGUI.h"

AAX_CEffectGUI::~AAX_CEffectGUI() = default;

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effect)
{
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    try {
        // Stored first, so that CreateViewContents can already use GetEffectParameters.
        mEffect = effect;
        CreateViewContents();
        return AAX_SUCCESS;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IHostViewContainer* container)
{
    try {
        // The old container is still current while its view is taken down; a null container only
        // takes down.
        if (mContainer != nullptr)
            DeleteViewContainer();
        mContainer = container;
        if (mContainer != nullptr)
            CreateViewContainer();
        return AAX_SUCCESS;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

AAX_Result AAX_CEffectGUI::GetViewSize(int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    ViewSize(*width, *height);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(const char*)
{
    return AAX_SUCCESS;
}
