#include "AAX_CEffectGUI_IPLUG.h"

#include <new>

#include "IPlugAAX.h"

AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create()
{
    return new (std::nothrow) AAX_CEffectGUI_IPLUG();
}

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
    // A host that releases the editor object without taking its view down first still gets the window closed.
    DeleteViewContainer();
    if (mPlug != nullptr)
        mPlug->Release();
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
    // Only instances of this module come here; anything else gets no editor.
    IPlugAAX* plug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
    if (plug == mPlug)
        return;
    DeleteViewContainer();
    if (plug != nullptr)
        plug->AddRef();
    if (mPlug != nullptr)
        mPlug->Release();
    mPlug = plug;
}

IGraphics* AAX_CEffectGUI_IPLUG::Graphics() const
{
    return mPlug != nullptr ? mPlug->GetGUI() : nullptr;
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
    IGraphics* gui = Graphics();
    AAX_IHostViewContainer* container = GetViewContainer();
    // One window per editor: while another editor object shows it, this one stays empty.
    if (gui == nullptr || container == nullptr || mShowing || gui->WindowIsOpen())
        return;
    gui->SetHostPress(this);
    mPlug->SetEditorContainer(container);
    mShowing = true;
    // Without a native parent (or a window system) the editor runs without a window.
    if (void* parent = container->GetPtr())
        gui->OpenWindow(parent);
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
    if (!mShowing)
        return;
    mShowing = false;
    if (IGraphics* gui = Graphics()) {
        gui->CloseWindow();
        gui->SetHostPress(nullptr);
    }
    if (mPlug != nullptr)
        mPlug->SetEditorContainer(nullptr);
}

void AAX_CEffectGUI_IPLUG::ViewSize(int32_t& width, int32_t& height) const
{
    const IGraphics* gui = Graphics();
    width = gui != nullptr ? gui->Width() : 0;
    height = gui != nullptr ? gui->Height() : 0;
}

bool AAX_CEffectGUI_IPLUG::OfferPress(int paramIdx, const IMouseMod& mod)
{
    AAX_IHostViewContainer* container = GetViewContainer();
    char id[16];
    if (container == nullptr || !IPlugAAX::ParamIDFromIndex(paramIdx, id))
        return false;
    uint32_t modifiers = 0;
    if (mod.S)
        modifiers |= AAX_eModifiers_Shift;
    if (mod.C)
        modifiers |= AAX_eModifiers_Control;
    if (mod.A)
        modifiers |= AAX_eModifiers_Alt;
    if (mod.R)
        modifiers |= AAX_eModifiers_SecondaryButton;
    return container->HandleParameterMouseDown(id, modifiers);
}
