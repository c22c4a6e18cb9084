#pragma once

#include "AAX_HostInterface.h"

// The properties of one processing component.
class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_EProperty property, int32_t value) = 0;
};
