#pragma once

#include "AAX_CEffectGUI.h"
#include "CACFUnknown.h"
#include "IGraphics.h"

class IPlugAAX;

// The framework's AAX editor object: shows the instance's own editor in the host's window. While it shows
// it, every press on a control with a parameter is first offered to the host, with the parameter's AAX
// identifier and the modifier keys; a press the host takes starts no edit. It holds a reference on its
// instance, so the editor outlives neither.
class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI, public CACFUnknown, private IGraphicsHostPress {
public:
    // The GUI creator hosts call (procedure 1): a new editor object, or null when memory runs out.
    static AAX_IEffectGUI* Create();
    ~AAX_CEffectGUI_IPLUG() override;

    uint32_t AddRef() override { return InternalAddRef(); }
    uint32_t Release() override { return InternalRelease(); }

    // The instance this object shows, or null before Initialize.
    IPlugAAX* GetPlug() const { return mPlug; }

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;
    void ViewSize(int32_t& width, int32_t& height) const override;

private:
    AAX_CEffectGUI_IPLUG() = default;

    IGraphics* Graphics() const;
    bool OfferPress(int paramIdx, const IMouseMod& mod) override;

    IPlugAAX* mPlug = nullptr;
    // This object has the editor: the host's presses route through it, and it opened the window if any.
    bool mShowing = false;
};
