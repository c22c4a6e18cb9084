#pragma once

#include "AAX_HostInterface.h"

// The kit's editor object: the host's calls on one instance's editor. A plug-in's editor derives from it
// and builds its view in the hooks; reference counting is the derived object's.
class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    AAX_CEffectGUI() = default;
    virtual ~AAX_CEffectGUI();
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    // Stores the instance and runs CreateViewContents.
    AAX_Result Initialize(AAX_IEffectParameters* effect) override;
    // Takes down the view in the old container (DeleteViewContainer), then builds it in the new one
    // (CreateViewContainer).
    AAX_Result SetViewContainer(AAX_IHostViewContainer* container) override;
    AAX_Result GetViewSize(int32_t* width, int32_t* height) override;
    AAX_Result ParameterUpdated(const char* id) override;

protected:
    virtual void CreateViewContents() { }
    virtual void CreateViewContainer() { }
    virtual void DeleteViewContainer() { }
    // The editor's size; 0 x 0 without one.
    virtual void ViewSize(int32_t& width, int32_t& height) const
    {
        width = 0;
        height = 0;
    }

    AAX_IEffectParameters* GetEffectParameters() const { return mEffect; }
    AAX_IHostViewContainer* GetViewContainer() const { return mContainer; }

private:
    AAX_IEffectParameters* mEffect = nullptr;
    AAX_IHostViewContainer* mContainer = nullptr;
};
