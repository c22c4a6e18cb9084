#pragma once

#include "AAX_CEffectGUI.h"
#include "CACFUnknown.h"

class IPlugAAX;

// The framework's AAX editor object: shows the instance's own editor in the host's window.
class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI, public CACFUnknown {
public:
    // The GUI creator hosts call (procedure 1): a new editor object, or null when memory runs out.
    static AAX_IEffectGUI* Create();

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

    IPlugAAX* mPlug = nullptr;
};
