#pragma once

#include "AAX_HostInterface.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IPropertyMap.h"

// One effect: its names, category, components and creation procedures. What it makes belongs to the
// collection that made it.
class AAX_IEffectDescriptor {
public:
    virtual ~AAX_IEffectDescriptor() = default;
    // Null when none can be had.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_EProcPtrID procID) = 0;
};
