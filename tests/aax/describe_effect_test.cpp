// The module's effect description and instance callback, called directly with inputs the module's own
// constants never give, over the kit's collection on a recording host collection.
#include "AAX_CCollection.h"
#include "ComponentSetup.h"
#include "CountingAllocator.h"
#include "CreateParametersInstance.h"
#include "EffectDescription.h"
#include "Qim.h"

#include "aaxhost/HostCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using aaxhost::HostCollection;

namespace {

// Fixes the IDs and the remaining fields, so that a test spells out only the strings it varies:
// the name, the maker or the channel layouts.
EffectDescription Description(const char* name, const char* maker = "Maker", const char* channelIO = "1-1")
{
    return {name, maker, channelIO, "test.effect", 0x4D616B72, 0x50726F64, 0x00020304, 0};
}

// Holds copies of what the host recorded, because the host collection itself ends with Describe.
struct Described {
    AAX_Result result;
    std::vector<std::string> names;
    std::vector<std::string> packageNames;
    std::vector<std::string> manufacturerNames;
    std::vector<std::pair<int32_t, int32_t>> stems; // input, output per component
    std::vector<AAX_CTypeID> nativeCodes;
};

// Runs DescribeEffect against a fresh recording host. The inner block destroys the collection
// before the host's records are read, and the host, declared first, outlives it.
Described Describe(const EffectDescription& description)
{
    HostCollection host;
    Described described{};
    {
        AAX_CCollection collection(host);
        described.result = DescribeEffect(&collection, description);
    }
    described.packageNames = host.packageNames;
    described.manufacturerNames = host.manufacturerNames;
    // Without a descriptor the effect's names, stems and codes stay empty, but the package and
    // manufacturer names are already copied.
    if (host.descriptors().empty())
        return described;
    const aaxhost::EffectRecord& effect = *host.descriptors().front();
    described.names = effect.names;
    for (const aaxhost::ComponentRecord* component : effect.components) {
        // A missing stem format is stored as -1 and a missing native code as 0, so an absent
        // property fails a comparison instead of throwing.
        described.stems.emplace_back(component->property(AAX_eProperty_InputStemFormat).value_or(-1),
                                     component->property(AAX_eProperty_OutputStemFormat).value_or(-1));
        described.nativeCodes.push_back(
            static_cast<AAX_CTypeID>(component->property(AAX_eProperty_PlugInID_Native).value_or(0)));
    }
    return described;
}

using Names = std::vector<std::string>;

} // namespace

TEST(DescribeEffect, NameSegmentsEndAtTheFirstEmptyOne)
{
    struct Case {
        const char* name;
        Names names;
    };
    // A leading newline makes the first segment empty, so "\nQim" gives no name at all, while a
    // trailing one adds nothing to "Qim". Describing still succeeds when no name is left.
    const Case cases[] = {
        {"Qim", {"Qim"}},
        {"Long Name\nShort\nS", {"Long Name", "Short", "S"}},
        {"\nQim", {}},
        {"Qim\n\nLost", {"Qim"}},
        {"Qim\n", {"Qim"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Described described = Describe(Description(c.name));
        EXPECT_EQ(described.result, AAX_SUCCESS);
        EXPECT_EQ(described.names, c.names);
        EXPECT_EQ(described.packageNames, c.names);
    }
    // The maker string is split by the same rule: "Three" stands behind an empty segment and is
    // dropped.
    EXPECT_EQ(Describe(Description("Qim", "One\nTwo\n\nThree")).manufacturerNames, (Names{"One", "Two"}));
}

TEST(DescribeEffect, StemFormatsOfChannelCounts)
{
    struct Case {
        int channels;
        uint32_t stem;
    };
    // For 1 to 8 channels the low 16 bits equal the count, but the high bits follow no formula: 3
    // gives 0x0002, 4 gives 0x0004 and 8 gives 0x000C. Counts outside that range share one value
    // whose low half is 0.
    const Case cases[] = {{1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004}, {5, 0x00050005},
                          {6, 0x00060006}, {7, 0x00080007}, {8, 0x000C0008}, {0, 0xFF9C0000}, {9, 0xFF9C0000},
                          {-1, 0xFF9C0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        EXPECT_EQ(StemFormatForChannels(c.channels), c.stem);
        // A component is still described with the none format.
        const std::string item = std::to_string(c.channels) + "-" + std::to_string(c.channels);
        // The same count goes through the layout string as input and output. For -1 the item reads
        // "-1--1" and must still parse into one component.
        const Described described = Describe(Description("Q", "M", item.c_str()));
        ASSERT_EQ(described.stems.size(), 1u);
        EXPECT_EQ(described.stems[0], std::make_pair(static_cast<int32_t>(c.stem), static_cast<int32_t>(c.stem)));
    }
}

TEST(DescribeEffect, UnreadableItemsUseNoTypeCode)
{
    // The unreadable "x-1" is skipped without ending the list, so "2-2" becomes the only component
    // and takes the first native code.
    const Described described = Describe(Description("Q", "M", "x-1 2-2"));
    EXPECT_EQ(described.result, AAX_SUCCESS);
    ASSERT_EQ(described.stems.size(), 1u);
    EXPECT_EQ(described.stems[0], std::make_pair(0x00010002, 0x00010002));
    EXPECT_EQ(described.nativeCodes, std::vector<AAX_CTypeID>{0x45464E31}); // 'EFN1'
    // Items beyond the type code tables are left out.
    EXPECT_EQ(Describe(Description("Q", "M", "1-1 2-2 2-2")).stems.size(), 2u);
}

TEST(DescribeComponent, WhatTheSetupRecordAsksFor)
{
    using Properties = std::vector<std::pair<AAX_EProperty, int32_t>>;
    // The defaulted comparison lets whole node lists be compared in one check, including their
    // order.
    struct Node {
        AAX_ENodeType type;
        std::string name;
        uint32_t mask;
        bool operator==(const Node&) const = default;
    };
    struct Case {
        const char* what;
        // Edits a setup that holds the kit's defaults, so a case names only what it changes.
        std::function<void(ComponentSetup&)> set;
        Properties properties; // besides the defaults' 11, 12, 13, 51, 52, 60, 56 and 300
        std::vector<Node> nodes;
    };
    constexpr int32_t kNone = 0x6E6F6E65;
    // Static, because the lambdas below capture nothing and could not otherwise use the array.
    static const AAX_CTypeID codes[] = {1, 2, 3};
    const Case cases[] = {
        {"the kit's defaults", [](ComponentSetup&) {}, {}, {}},
        {"an AudioSuite code", [](ComponentSetup& s) { s.audioSuiteTypeID = 0x45464131; },
         {{AAX_eProperty_PlugInID_AudioSuite, 0x45464131}}, {}},
        {"both extra stems", [](ComponentSetup& s) {
             // The extra stem formats are described only as a pair: the next case sets just the
             // first and expects no additional property.
             s.extraStemFormat1 = AAX_eStemFormat_Stereo;
             s.extraStemFormat2 = AAX_eStemFormat_Mono;
         },
         {{AAX_eProperty_ExtraStemFormat1, 0x00010002}, {AAX_eProperty_ExtraStemFormat2, 1}}, {}},
        {"one extra stem", [](ComponentSetup& s) { s.extraStemFormat1 = AAX_eStemFormat_Stereo; }, {}, {}},
        {"flags", [](ComponentSetup& s) {
             // The defaults describe neither flag: flag151 appears as 1 when set and flag304 as 0
             // when cleared. The cleared canBypass needs no entry in this case because the
             // expected list below reads it from the setup.
             s.flag151 = true;
             s.flag304 = false;
             s.canBypass = false;
         },
         {{AAX_eProperty_Flag151, 1}, {AAX_eProperty_Flag304, 0}}, {}},
        {"MIDI and transport", [](ComponentSetup& s) {
             s.needsGlobalMIDI = true;
             s.needsInputMIDI = true;
             s.inputMIDINodeName = "In";
             s.inputMIDINodeMask = 1;
             // Two additional nodes on top of the one from needsInputMIDI make three, all with the
             // same name and mask.
             s.additionalInputMIDINodeCount = 2;
             s.needsOutputMIDI = true;
             s.needsTransport = true;
             // The name set here is not used: the expected node is still called "Transport".
             s.transportNodeName = "Other";
         },
         {},
         {{AAX_eNodeType_GlobalMIDI, "GlobalMIDI", 0xFFFF}, {AAX_eNodeType_InputMIDI, "In", 1},
          {AAX_eNodeType_InputMIDI, "In", 1}, {AAX_eNodeType_InputMIDI, "In", 1},
          {AAX_eNodeType_OutputMIDI, "OutputMIDI", 0xFFFF}, {AAX_eNodeType_Transport, "Transport", 0xFFFF}}},
        {"codes and stems", [](ComponentSetup& s) {
             // No expectation is listed for these lists, since the codes and the number of stems
             // are checked against the setup after the switch to the recorded component.
             s.codeListCount = 3;
             s.codeList = codes;
             s.stemListCount = 1;
             s.stemListNames[0] = "Side";
         },
         {}, {}},
        {"more nodes and stems than there are fields", [](ComponentSetup& s) {
             // The additional nodes are described even though needsInputMIDI is not set, and they
             // stop at 15 of the 20 asked for. The 40 stems stop at 32.
             s.additionalInputMIDINodeCount = 20;
             s.stemListCount = 40;
         },
         {}, std::vector<Node>(15, {AAX_eNodeType_InputMIDI, "InputMIDI", 0xFFFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostCollection host;
        ComponentSetup setup;
        c.set(setup);
        {
            AAX_CCollection collection(host);
            // The descriptor comes from the collection, so it is used only inside this block;
            // afterwards the test reads the host's records.
            AAX_IEffectDescriptor* effect = collection.NewDescriptor();
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(DescribeComponent(*effect, setup), AAX_SUCCESS);
        }
        ASSERT_EQ(host.descriptors().size(), 1u);
        ASSERT_EQ(host.descriptors()[0]->components.size(), 1u);
        const aaxhost::ComponentRecord& component = *host.descriptors()[0]->components[0];
        ASSERT_NE(component.properties, nullptr);
        Properties expected = {{AAX_eProperty_ManufacturerID, kNone},  {AAX_eProperty_ProductID, kNone},
                               {AAX_eProperty_PlugInID_Native, kNone},  {AAX_eProperty_InputStemFormat, 1},
                               {AAX_eProperty_OutputStemFormat, 1},      {AAX_eProperty_CanBypass, setup.canBypass},
                               {AAX_eProperty_LatencyContribution, 0}, {AAX_eProperty_Flag300, 1}};
        expected.insert(expected.end(), c.properties.begin(), c.properties.end());
        Properties got = component.properties->properties;
        // Properties may be added in any order, so both lists are sorted first. A missing, surplus
        // or repeated property still makes them differ.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        std::vector<Node> nodes;
        for (const aaxhost::NodeRecord& node : component.nodes)
            nodes.push_back({node.type, node.name, node.mask});
        // Nodes are compared unsorted, because the order in which they are added is part of the
        // expectation.
        EXPECT_EQ(nodes, c.nodes);
        // With a count of 0 both ends of the range are the same pointer and the expected list is
        // empty.
        EXPECT_EQ(component.codes, std::vector<AAX_CTypeID>(setup.codeList, setup.codeList + setup.codeListCount));
        EXPECT_EQ(component.stems.size(), std::min<size_t>(static_cast<size_t>(setup.stemListCount), 32));
        EXPECT_NE(component.renderProc, nullptr);
    }
}

// Allows one more allocation on each round, so that every allocation made during creation gets its
// turn to fail, until one round has enough and succeeds.
TEST(CreateParametersInstance, OutOfMemoryGivesNullAndLeaksNothing)
{
    for (long allowed = 0;; ++allowed) {
        // Ends the loop should creation never succeed.
        ASSERT_LT(allowed, 100000);
        const long before = countingallocator::Live();
        AAX_IEffectParameters* instance = nullptr;
        {
            // Failing is confined to this block, so the checks and messages after it can allocate
            // again.
            const countingallocator::FailAfter failing(allowed);
            instance = CreateParametersInstance();
        }
        if (instance != nullptr) {
            // A successful creation must also give everything back on release. Larger allowances
            // would only repeat this round, so the loop ends here.
            instance->Release();
            EXPECT_EQ(countingallocator::Live(), before);
            break;
        }
        EXPECT_EQ(countingallocator::Live(), before) << "allocation " << allowed;
    }
}

TEST(CreateParametersInstance, EachCallGivesANewInstanceAsItsParametersBase)
{
    AAX_IEffectParameters* first = CreateParametersInstance();
    AAX_IEffectParameters* second = CreateParametersInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* plug = dynamic_cast<Qim*>(first);
    ASSERT_NE(plug, nullptr);
    // Comparing converts the right side to the interface type, so this holds only if the returned
    // pointer is the interface inside the AAX_CIPlugParameters base, wherever that base lies in
    // the object.
    EXPECT_EQ(first, static_cast<AAX_CIPlugParameters*>(plug));
    // The AAX wrapper's construction: API code 4, block size 1024, every channel record connected.
    EXPECT_EQ(plug->GetAPI(), 4);
    EXPECT_EQ(plug->GetBlockSize(), 1024);
    EXPECT_EQ(plug->NInChannels(), 2);
    EXPECT_EQ(plug->GetSampleRate(), 44100.0);
    // plug is only another view of first and holds no reference of its own, so it must not be used
    // after this release.
    first->Release();
    second->Release();
}
