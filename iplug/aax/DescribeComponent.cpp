/*
 * Turns one setup record into one AAX component: first the fields of the render context, then the
 * property map, then the render procedure bound to that map, and last the hand-over to the effect.
 * Field indices come from the member offsets in AAX_SIPlugRenderInfo, the struct the render
 * procedure reads, so both sides agree on where each pointer lies. Results are gathered by OR, so
 * a failed call does not stop those after it; only a null descriptor or a null property map ends
 * the work early.
 */
#include "ComponentSetup.h"

#include "AAX_SIPlugRenderInfo.h"
#include "IPlugAAX.h"

namespace {

AAX_Result AddFields(AAX_IComponentDescriptor& component, const ComponentSetup& setup)
{
    AAX_Result result = component.AddAudioIn(AAX_IPLUG_FIELD(mAudioInputs));
    result |= component.AddAudioOut(AAX_IPLUG_FIELD(mAudioOutputs));
    result |= component.AddAudioBufferLength(AAX_IPLUG_FIELD(mNumSamples));
    // The private block has room for one pointer to the instance, not for the instance itself;
    // RenderProc follows that pointer.
    result |= component.AddPrivateData(AAX_IPLUG_FIELD(mPlug), static_cast<int32_t>(sizeof(AAX_CIPlugParameters*)));
    if (setup.needsGlobalMIDI)
        result |= component.AddNode(AAX_IPLUG_FIELD(mGlobalMIDINode), AAX_eNodeType_GlobalMIDI,
                                    setup.globalMIDINodeName, setup.globalMIDINodeMask);
    if (setup.needsInputMIDI)
        result |= component.AddNode(AAX_IPLUG_FIELD(mInputMIDINode), AAX_eNodeType_InputMIDI,
                                    setup.inputMIDINodeName, setup.inputMIDINodeMask);
    // Limited to the room in mAdditionalInputMIDINodes. The array follows eight pointers, so a
    // count of 20 gives 15 nodes on fields 8 to 22; zero or a negative count gives none.
    const int additional = setup.additionalInputMIDINodeCount < ComponentSetup::kMaxAdditionalInputMIDINodes
                               ? setup.additionalInputMIDINodeCount
                               : ComponentSetup::kMaxAdditionalInputMIDINodes;
    for (int i = 0; i < additional; ++i)
        result |= component.AddNode(AAX_IPLUG_FIELD(mAdditionalInputMIDINodes) + i, AAX_eNodeType_InputMIDI,
                                    setup.inputMIDINodeName, setup.inputMIDINodeMask);
    if (setup.needsOutputMIDI)
        result |= component.AddNode(AAX_IPLUG_FIELD(mOutputMIDINode), AAX_eNodeType_OutputMIDI,
                                    setup.outputMIDINodeName, setup.outputMIDINodeMask);
    if (setup.needsTransport)
        result |= component.AddNode(AAX_IPLUG_FIELD(mTransportNode), AAX_eNodeType_Transport, "Transport", 0xFFFF);
    if (setup.codeListCount > 0 && setup.codeList != nullptr)
        result |= component.AddCodeList(setup.codeList, setup.codeListCount);
    // Names and formats are paired by index in two arrays of kMaxStems entries, so a larger count
    // must not run past them.
    const int stems = setup.stemListCount < ComponentSetup::kMaxStems ? setup.stemListCount : ComponentSetup::kMaxStems;
    for (int i = 0; i < stems; ++i)
        result |= component.AddStem(setup.stemListNames[static_cast<size_t>(i)],
                                    setup.stemListFormats[static_cast<size_t>(i)]);
    return result;
}

AAX_Result AddProperties(AAX_IPropertyMap& properties, const ComponentSetup& setup)
{
    auto code = [](AAX_CTypeID id) { return static_cast<int32_t>(id); };
    AAX_Result result = properties.AddProperty(AAX_eProperty_ManufacturerID, code(setup.manufacturerID));
    result |= properties.AddProperty(AAX_eProperty_ProductID, code(setup.productID));
    result |= properties.AddProperty(AAX_eProperty_PlugInID_Native, code(setup.nativeTypeID));
    // kNoCode marks a component without an AudioSuite type, and the property is then left out.
    if (setup.audioSuiteTypeID != ComponentSetup::kNoCode)
        result |= properties.AddProperty(AAX_eProperty_PlugInID_AudioSuite, code(setup.audioSuiteTypeID));
    result |= properties.AddProperty(AAX_eProperty_InputStemFormat, code(setup.inputStemFormat));
    result |= properties.AddProperty(AAX_eProperty_OutputStemFormat, code(setup.outputStemFormat));
    // The two extra formats go in as a pair: with just one of them set, neither is written.
    if (setup.extraStemFormat1 != AAX_eStemFormat_None && setup.extraStemFormat2 != AAX_eStemFormat_None) {
        result |= properties.AddProperty(AAX_eProperty_ExtraStemFormat1, code(setup.extraStemFormat1));
        result |= properties.AddProperty(AAX_eProperty_ExtraStemFormat2, code(setup.extraStemFormat2));
    }
    if (setup.flag151)
        result |= properties.AddProperty(AAX_eProperty_Flag151, 1);
    result |= properties.AddProperty(AAX_eProperty_CanBypass, setup.canBypass ? 1 : 0);
    // Written only when switched off, the reverse of flag151, which is written only when switched
    // on.
    if (!setup.flag304)
        result |= properties.AddProperty(AAX_eProperty_Flag304, 0);
    result |= properties.AddProperty(AAX_eProperty_LatencyContribution, setup.latency);
    result |= properties.AddProperty(AAX_eProperty_Flag300, 1);
    return result;
}

} // namespace

AAX_Result DescribeComponent(AAX_IEffectDescriptor& effect, const ComponentSetup& setup)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AddFields(*component, setup);
    AAX_IPropertyMap* properties = effect.NewPropertyMap();
    // The component has its fields by now but is not added to the effect; the OR keeps the error
    // bits of AddFields.
    if (properties == nullptr)
        return result | AAX_ERROR_NULL_OBJECT;
    result |= AddProperties(*properties, setup);
    // The procedure and its properties are attached before AddComponent, so the effect receives a
    // fully described component.
    result |= component->AddRenderProc(&IPlugAAX::RenderProc, properties);
    result |= effect.AddComponent(component);
    return result;
}
