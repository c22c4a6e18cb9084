// qimhost info on a VST 3 bundle: what a host learns about the module before and after creating an instance.

#include "Vst3Session.h"

#include "vst3host/Text.h"

#include "pluginterfaces/vst/ivstunits.h"

#include <cstdio>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::fieldText;
using vst3host::toUtf8;

namespace qimhost {

namespace {

// Writes the 16 ID bytes in the order they lie in memory, two upper-case digits each, which gives
// 32 characters without separators.
std::string hex(const TUID id)
{
    std::string text;
    // Two digits and the terminating zero.
    char byte[3];
    for (int i = 0; i < 16; ++i) {
        // The cast prevents sign extension. Where char is signed, a byte 0xAB would otherwise
        // widen to FFFFFFAB, and the three-byte buffer would keep just the leading FF.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(id[i]));
        text += byte;
    }
    return text;
}

// Joins the names of the set flags with commas, in table order. A parameter with kCanAutomate and
// kIsBypass gives "automate,bypass"; bits that are not in the table leave no trace in the text.
std::string flagNames(int32 flags)
{
    struct Flag { int32 bit; const char* name; };
    static const Flag names[] = {
        {ParameterInfo::kCanAutomate, "automate"}, {ParameterInfo::kIsReadOnly, "read-only"},
        {ParameterInfo::kIsWrapAround, "wrap"}, {ParameterInfo::kIsList, "list"},
        {ParameterInfo::kIsHidden, "hidden"}, {ParameterInfo::kIsProgramChange, "program-change"},
        {ParameterInfo::kIsBypass, "bypass"},
    };
    std::string text;
    for (const auto& flag : names) {
        if ((flags & flag.bit) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += flag.name;
    }
    // A dash keeps the column filled when no known flag is set.
    return text.empty() ? "-" : text;
}

// Prints the factory's own data, then a block for each class, using the richest class description
// the factory can give.
void printFactory(IPluginFactory* factory)
{
    // Zeroed because the call's result is not looked at: a factory that leaves the structure
    // untouched prints empty strings and flags of 0.
    PFactoryInfo info{};
    factory->getFactoryInfo(&info);
    std::printf("Factory     vendor \"%s\", url \"%s\", e-mail \"%s\", flags 0x%X\n",
                fieldText(info.vendor, PFactoryInfo::kNameSize).c_str(), fieldText(info.url, PFactoryInfo::kURLSize).c_str(),
                fieldText(info.email, PFactoryInfo::kEmailSize).c_str(), static_cast<unsigned>(info.flags));
    // FUnknownPtr queries the factory for the newer interface and drops its reference at the end
    // of the function. It is null when the factory does not have the interface, which the tests
    // below depend on.
    FUnknownPtr<IPluginFactory2> factory2(factory);
    FUnknownPtr<IPluginFactory3> factory3(factory);
    std::printf("            interfaces IPluginFactory%s%s\n", factory2 ? ", IPluginFactory2" : "",
                factory3 ? ", IPluginFactory3" : "");
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        // Declared inside the loop so that each class starts from zeroed fields and cannot show
        // text left by the one before it.
        PClassInfo basic{};
        factory->getClassInfo(i, &basic);
        std::printf("Class %-5d \"%s\", category \"%s\", cardinality 0x%X\n", static_cast<int>(i),
                    fieldText(basic.name, PClassInfo::kNameSize).c_str(),
                    fieldText(basic.category, PClassInfo::kCategorySize).c_str(), static_cast<unsigned>(basic.cardinality));
        std::printf("            ID %s\n", hex(basic.cid).c_str());
        PClassInfoW wide{};
        PClassInfo2 info2{};
        // The Unicode description is tried first. IPluginFactory2 is asked when the third
        // interface is missing or its call fails for this class; when neither answers, the class
        // keeps just the basic lines printed above.
        if (factory3 && factory3->getClassInfoUnicode(i, &wide) == kResultOk) {
            // The sub-categories are 8-bit text even in the wide structure, hence fieldText here
            // and toUtf8 for the other strings.
            std::printf("            sub-categories \"%s\", vendor \"%s\", version \"%s\", SDK \"%s\", flags 0x%X\n",
                        fieldText(wide.subCategories, PClassInfo2::kSubCategoriesSize).c_str(),
                        toUtf8(wide.vendor, PClassInfo2::kVendorSize).c_str(),
                        toUtf8(wide.version, PClassInfo2::kVersionSize).c_str(),
                        toUtf8(wide.sdkVersion, PClassInfo2::kVersionSize).c_str(), static_cast<unsigned>(wide.classFlags));
        } else if (factory2 && factory2->getClassInfo2(i, &info2) == kResultOk) {
            std::printf("            sub-categories \"%s\", vendor \"%s\", version \"%s\", SDK \"%s\", flags 0x%X\n",
                        fieldText(info2.subCategories, PClassInfo2::kSubCategoriesSize).c_str(),
                        fieldText(info2.vendor, PClassInfo2::kVendorSize).c_str(),
                        fieldText(info2.version, PClassInfo2::kVersionSize).c_str(),
                        fieldText(info2.sdkVersion, PClassInfo2::kVersionSize).c_str(), static_cast<unsigned>(info2.classFlags));
        }
    }
}

// Lists the buses grouped by media type and direction. The index restarts at 0 in each group,
// since VST 3 numbers buses separately per type and direction.
void printBuses(IComponent* component)
{
    struct Kind { MediaType type; BusDirection direction; const char* name; };
    static const Kind kinds[] = {
        {kAudio, kInput, "audio in"}, {kAudio, kOutput, "audio out"},
        {kEvent, kInput, "event in"}, {kEvent, kOutput, "event out"},
    };
    const char* heading = "Buses";
    for (const auto& kind : kinds) {
        for (int32 i = 0; i < component->getBusCount(kind.type, kind.direction); ++i) {
            BusInfo bus{};
            component->getBusInfo(kind.type, kind.direction, i, bus);
            std::printf("%-11s %s %d \"%s\": %d channels, %s%s\n", heading, kind.name, static_cast<int>(i),
                        toUtf8(bus.name).c_str(), static_cast<int>(bus.channelCount),
                        bus.busType == kMain ? "main" : "aux",
                        (bus.flags & BusInfo::kDefaultActive) != 0 ? ", active by default" : "");
            // The heading appears on the first bus line only. Later lines print an empty string
            // padded to the same 11 columns, so they stay aligned whichever group the first bus
            // came from.
            heading = "";
        }
    }
}

// Prints a table with one row per parameter. The count in the heading is the controller's own, so
// it is higher than the number of rows when an index yields no information.
void printParameters(vst3host::PluginInstance& instance)
{
    IEditController* controller = instance.controller();
    std::printf("Parameters  %d\n", static_cast<int>(controller->getParameterCount()));
    std::printf("  %-10s %-12s %-6s %-5s %-10s %-22s %s\n", "ID", "Title", "Units", "Steps", "Default", "Flags",
                "Texts at 0 / default / 1");
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        const auto info = instance.parameterInfo(i);
        if (!info)
            continue;
        // The loop runs over indices, but valueText takes the parameter ID, so the ID from info is
        // passed on. The three texts are for the normalised values 0, the default and 1, the ends
        // of the VST 3 range and the starting value.
        std::printf("  %-10u %-12s %-6s %-5d %-10.7g %-22s \"%s\" / \"%s\" / \"%s\"\n", static_cast<unsigned>(info->id),
                    toUtf8(info->title).c_str(), toUtf8(info->units).c_str(), static_cast<int>(info->stepCount),
                    info->defaultNormalizedValue, flagNames(info->flags).c_str(),
                    instance.valueText(info->id, 0).c_str(),
                    instance.valueText(info->id, info->defaultNormalizedValue).c_str(),
                    instance.valueText(info->id, 1).c_str());
    }
}

// Asks the component itself for IUnitInfo and prints nothing when it does not offer that
// interface.
void printUnits(IComponent* component)
{
    FUnknownPtr<IUnitInfo> units(component);
    if (!units)
        return;
    std::printf("Units       %d, program lists %d\n", static_cast<int>(units->getUnitCount()),
                static_cast<int>(units->getProgramListCount()));
    for (int32 i = 0; i < units->getUnitCount(); ++i) {
        UnitInfo unit{};
        // The ID shown is the one the plug-in reports, which need not equal the loop index; parent
        // and program list refer to such IDs too.
        if (units->getUnitInfo(i, unit) == kResultOk)
            std::printf("            unit %d \"%s\", parent %d, program list %d\n", static_cast<int>(unit.id),
                        toUtf8(unit.name).c_str(), static_cast<int>(unit.parentUnitId), static_cast<int>(unit.programListId));
    }
}

} // namespace

// Works on a session as open leaves it, with module and instance both set, and does not call start
// itself. The output goes from the module through its factory to the instance.
void Vst3Session::printInfo()
{
    std::printf("Module      %s\n", module_->path().string().c_str());
    printFactory(module_->factory());
    printBuses(instance_->component());
    printUnits(instance_->component());
    std::printf("Latency     %u samples\n", static_cast<unsigned>(instance_->processor()->getLatencySamples()));
    // The VST 3 constant for an endless tail is the largest 32-bit value, so such an effect prints
    // 4294967295 here.
    std::printf("Tail        %u samples\n", static_cast<unsigned>(instance_->processor()->getTailSamples()));
    printParameters(*instance_);
}

} // namespace qimhost
