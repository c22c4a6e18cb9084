/*
 * Registers the plug-in's single effect with an AAX host's collection. DescribeEffects packs the
 * configuration constants into an EffectDescription and hands it to DescribeEffect, which fills a
 * fresh descriptor with names, category, components and creation procedures before adding it to
 * the collection. Results are ORed together on the way, so one failure anywhere keeps the effect
 * from being added. Channel configurations are parsed from text at run time, while compile-time
 * checks on the same list keep the type code tables long enough.
 */
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "AAX_CEffectGUI_IPLUG.h"
#include "ComponentSetup.h"
#include "CreateParametersInstance.h"
#include "EffectDescription.h"
#include "PluginConfig.h"

namespace {

constexpr char kEffectID[] = "com.Harrowick.aax.Qim";
constexpr char kInputMIDINodeName[] = "Qim Midi";
constexpr uint32_t kCategory = 0;

// Blank-separated items of a channel-I/O list: an upper bound of its configurations.
constexpr size_t ChannelIOItems(const char* list)
{
    // Starts at one because n blanks separate n + 1 items: "1-1 2-2" has one blank and gives 2.
    // Doubled or trailing blanks only raise the count, so it stays an upper bound.
    size_t items = 1;
    for (const char* c = list; *c != '\0'; ++c)
        items += *c == ' ' ? 1 : 0;
    return items;
}
static_assert(ChannelIOItems(kChannelIO) <= std::size(kNativeTypeCodes),
              "every channel configuration needs its plug-in type codes");
// One index reads both tables, but only the native table's size is checked at run time.
static_assert(std::size(kNativeTypeCodes) == std::size(kAudioSuiteTypeCodes));

// Calls add(segment) for each "\n"-separated segment of text, ending at the end or at the first empty one.
template <typename Add> void ForEachSegment(const char* text, Add add)
{
    std::string segment;
    for (const char* start = text; start != nullptr && *start != '\0' && *start != '\n';) {
        const char* end = std::strchr(start, '\n');
        // Copied because the callback needs a null-terminated string, which a segment inside the
        // text is not. The buffer is reused, so the pointer passed on holds only during the call.
        segment.assign(start, end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start));
        add(segment.c_str());
        start = end != nullptr ? end + 1 : nullptr;
    }
}

AAX_Result DescribeComponents(AAX_IEffectDescriptor& descriptor, const EffectDescription& description)
{
    AAX_Result result = AAX_SUCCESS;
    size_t i = 0;
    for (const char* item = description.channelIO; item != nullptr;) {
        int nIn = 0;
        int nOut = 0;
        // An unreadable item is skipped without advancing i, so it uses up no type code and the
        // next readable item takes it.
        if (std::sscanf(item, "%d-%d", &nIn, &nOut) == 2 && i < std::size(kNativeTypeCodes)) {
            ComponentSetup setup;
            setup.inputStemFormat = StemFormatForChannels(nIn);
            setup.outputStemFormat = StemFormatForChannels(nOut);
            setup.manufacturerID = description.makerCode;
            setup.productID = description.productCode;
            setup.nativeTypeID = kNativeTypeCodes[i];
            setup.audioSuiteTypeID = kAudioSuiteTypeCodes[i];
            setup.canBypass = true;
            setup.needsInputMIDI = false;
            setup.inputMIDINodeName = kInputMIDINodeName;
            setup.inputMIDINodeMask = 1;
            setup.needsTransport = true;
            setup.latency = description.latency;
            result |= DescribeComponent(descriptor, setup);
            ++i;
        }
        // After a trailing blank, item points at the terminator: the scan then reads nothing and
        // the next search ends the loop.
        item = std::strchr(item, ' ');
        if (item != nullptr)
            ++item;
    }
    return result;
}

} // namespace

AAX_EStemFormat StemFormatForChannels(int channels)
{
    // Layout indices by channel count; 4, 7 and 8 channels skip the layouts in between.
    static constexpr int32_t kLayouts[] = {0, 1, 2, 4, 5, 6, 8, 12};
    // Must come before the lookup, as a count of 0 would index -1. Seven channels read
    // kLayouts[6], layout 8.
    if (channels < 1 || channels > static_cast<int>(std::size(kLayouts)))
        return AAX_eStemFormat_None;
    return AAX_StemFormat(kLayouts[channels - 1], static_cast<uint32_t>(channels));
}

AAX_Result DescribeEffect(AAX_ICollection* collection, const EffectDescription& description)
{
    if (collection == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_IEffectDescriptor* descriptor = collection->NewDescriptor();
    if (descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    AAX_Result result = AAX_SUCCESS;
    ForEachSegment(description.name, [&](const char* segment) {
        result |= descriptor->AddName(segment);
        collection->AddPackageName(segment);
    });
    result |= descriptor->AddCategory(kCategory);
    result |= DescribeComponents(*descriptor, description);
    result |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&CreateParametersInstance),
                                     AAX_eProcPtrID_CreateEffectParameters);
    result |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&AAX_CEffectGUI_IPLUG::Create),
                                     AAX_eProcPtrID_CreateEffectGUI);
    if (result == AAX_SUCCESS)
        result = collection->AddEffect(description.effectID, descriptor);

    ForEachSegment(description.makerName, [&](const char* segment) { collection->SetManufacturerName(segment); });
    collection->SetPackageVersion(description.version);
    return result;
}

AAX_Result DescribeEffects(AAX_ICollection* collection)
{
    // Filled by position, so the order must match the fields of EffectDescription.
    const EffectDescription qim{kEffectName,
                                kMakerName,
                                kChannelIO,
                                kEffectID,
                                static_cast<AAX_CTypeID>(kMakerCode),
                                static_cast<AAX_CTypeID>(kUniqueCode),
                                static_cast<uint32_t>(kVersion),
                                kLatency};
    return DescribeEffect(collection, qim);
}
