#pragma once

#include <array>
#include <cstdint>

#include "AAX_HostInterface.h"
#include "AAX_IEffectDescriptor.h"

// The framework's setup record for one processing component. A fresh record holds the kit's defaults;
// a module sets what its component needs and hands it to DescribeComponent. Texts are not owned.
struct ComponentSetup {
    static constexpr int kMaxAdditionalInputMIDINodes = 15;
    static constexpr int kMaxStems = 32;
    static constexpr AAX_CTypeID kNoCode = 0x6E6F6E65; // 'none'

    bool needsGlobalMIDI = false;
    const char* globalMIDINodeName = "GlobalMIDI";
    uint32_t globalMIDINodeMask = 0xFFFF;
    bool needsInputMIDI = false;
    const char* inputMIDINodeName = "InputMIDI"; // also names the additional input MIDI nodes
    uint32_t inputMIDINodeMask = 0xFFFF;
    int32_t additionalInputMIDINodeCount = 0;
    bool needsOutputMIDI = false;
    const char* outputMIDINodeName = "OutputMIDI";
    uint32_t outputMIDINodeMask = 0xFFFF;
    bool needsTransport = false;
    const char* transportNodeName = "Transport"; // not read: the transport node is always "Transport"
    int32_t codeListCount = 0;
    const AAX_CTypeID* codeList = nullptr;
    AAX_EStemFormat extraStemFormat1 = AAX_eStemFormat_None;
    AAX_EStemFormat extraStemFormat2 = AAX_eStemFormat_None;
    int32_t stemListCount = 0;
    std::array<const char*, kMaxStems> stemListNames{};
    std::array<AAX_EStemFormat, kMaxStems> stemListFormats = MonoStems();
    AAX_EStemFormat inputStemFormat = AAX_eStemFormat_Mono;
    AAX_EStemFormat outputStemFormat = AAX_eStemFormat_Mono;
    bool flag151 = false;
    bool canBypass = true;
    AAX_CTypeID manufacturerID = kNoCode;
    AAX_CTypeID productID = kNoCode;
    AAX_CTypeID nativeTypeID = kNoCode;
    AAX_CTypeID audioSuiteTypeID = kNoCode;
    bool flag304 = true;
    int32_t latency = 0;

private:
    static constexpr std::array<AAX_EStemFormat, kMaxStems> MonoStems()
    {
        std::array<AAX_EStemFormat, kMaxStems> formats{};
        formats.fill(AAX_eStemFormat_Mono);
        return formats;
    }
};

// Describes one component of an effect: a new component with the render context's fields and the nodes the
// record asks for, a property map with the record's properties, the framework's render procedure, and the
// component added to the effect. The OR of the calls' results.
AAX_Result DescribeComponent(AAX_IEffectDescriptor& effect, const ComponentSetup& setup);
