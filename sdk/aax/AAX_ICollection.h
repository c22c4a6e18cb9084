#pragma once

#include "AAX_HostInterface.h"
#include "AAX_IEffectDescriptor.h"

// What a module describes its effects to. Everything made through it belongs to it.
class AAX_ICollection {
public:
    virtual ~AAX_ICollection() = default;
    // Null when none can be had.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};

// The module's description of its effects, called once per ACFRegisterPlugin; defined by the module.
AAX_Result DescribeEffects(AAX_ICollection* collection);
