// The module's effect description and instance callback, called directly with inputs the module's own
// constants never give, over the kit's collection on a recording host collection.
#include "AAX_CCollection.h"
#include "CreateParametersInstance.h"
#include "EffectDescription.h"
#include "Qim.h"

#include "aaxhost/HostCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using aaxhost::HostCollection;

namespace {

EffectDescription Description(const char* name, const char* maker = "Maker", const char* channelIO = "1-1")
{
    return {name, maker, channelIO, "test.effect", 0x4D616B72, 0x50726F64, 0x00020304, 0};
}

struct Described {
    AAX_Result result;
    std::vector<std::string> names;
    std::vector<std::string> packageNames;
    std::vector<std::string> manufacturerNames;
    std::vector<std::pair<int32_t, int32_t>> stems; // input, output per component
    std::vector<AAX_CTypeID> nativeCodes;
};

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
    if (host.descriptors().empty())
        return described;
    const aaxhost::EffectRecord& effect = *host.descriptors().front();
    described.names = effect.names;
    for (const aaxhost::ComponentRecord* component : effect.components) {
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
    EXPECT_EQ(Describe(Description("Qim", "One\nTwo\n\nThree")).manufacturerNames, (Names{"One", "Two"}));
}

TEST(DescribeEffect, StemFormatsOfChannelCounts)
{
    struct Case {
        int channels;
        uint32_t stem;
    };
    const Case cases[] = {{1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004}, {5, 0x00050005},
                          {6, 0x00060006}, {7, 0x00080007}, {8, 0x000C0008}, {0, 0xFF9C0000}, {9, 0xFF9C0000},
                          {-1, 0xFF9C0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        EXPECT_EQ(StemFormatForChannels(c.channels), c.stem);
        // A component is still described with the none format.
        const std::string item = std::to_string(c.channels) + "-" + std::to_string(c.channels);
        const Described described = Describe(Description("Q", "M", item.c_str()));
        ASSERT_EQ(described.stems.size(), 1u);
        EXPECT_EQ(described.stems[0], std::make_pair(static_cast<int32_t>(c.stem), static_cast<int32_t>(c.stem)));
    }
}

TEST(DescribeEffect, UnreadableItemsUseNoTypeCode)
{
    const Described described = Describe(Description("Q", "M", "x-1 2-2"));
    EXPECT_EQ(described.result, AAX_SUCCESS);
    ASSERT_EQ(described.stems.size(), 1u);
    EXPECT_EQ(described.stems[0], std::make_pair(0x00010002, 0x00010002));
    EXPECT_EQ(described.nativeCodes, std::vector<AAX_CTypeID>{0x45464E31}); // 'EFN1'
    // Items beyond the type code tables are left out.
    EXPECT_EQ(Describe(Description("Q", "M", "1-1 2-2 2-2")).stems.size(), 2u);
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
    EXPECT_EQ(first, static_cast<AAX_CIPlugParameters*>(plug));
    // The AAX wrapper's construction: API code 4, block size 1024, every channel record connected.
    EXPECT_EQ(plug->GetAPI(), 4);
    EXPECT_EQ(plug->GetBlockSize(), 1024);
    EXPECT_EQ(plug->NInChannels(), 2);
    EXPECT_EQ(plug->GetSampleRate(), 44100.0);
    first->Release();
    second->Release();
}
