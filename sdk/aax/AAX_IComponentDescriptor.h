/*
 * Gathers what a host needs to run one processing component. The field index given to an Add call
 * is the slot of the render context where the render procedure finds that item's pointer, so
 * description and procedure must agree on the numbers.
 */
#pragma once

#include "AAX_HostInterface.h"
#include "AAX_IPropertyMap.h"

// One processing component: the fields of its render context, its nodes and its render procedure.
class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() = default;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) = 0;
    virtual AAX_Result AddNode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name, uint32_t mask) = 0;
    virtual AAX_Result AddCodeList(const AAX_CTypeID* codes, int32_t count) = 0;
    virtual AAX_Result AddStem(const char* name, AAX_EStemFormat format) = 0;
    virtual AAX_Result AddRenderProc(AAX_CRenderProc proc, AAX_IPropertyMap* properties) = 0;
};
