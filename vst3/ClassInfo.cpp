#include "ClassInfo.h"

#include "PluginConfig.h"
#include "VendorSettings.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstddef>
#include <cstring>

FactoryInfo gFactoryInfo;
ClassInfo gClassInfo;

// The first two words are fixed; the last two are the maker and plug-in codes, so they read as text.
const Steinberg::TUID kQimClassId = INLINE_UID(0xF2AEE70D, 0x00DE4F4E, kMakerCode, kUniqueCode);

namespace {

using Steinberg::char8;

// Hosts show the class version as text; it is the text form of kVersion.
constexpr char8 kVersionText[] = "1.0.1";
static_assert(kVersion == 0x00010001, "kVersionText must follow kVersion");
constexpr char8 kSdkVersionText[] = "VST 3.6.5";

// Copies an 8-bit text into a field of N characters, cut to N - 1, zeros up to the field's end. Each byte
// keeps its code, so a wide field gets the same characters.
template <typename Char, std::size_t N>
void copyText(Char (&field)[N], const char8* text)
{
    std::size_t i = 0;
    for (; i + 1 < N && text[i] != 0; ++i) {
        field[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
    }
    for (; i < N; ++i) {
        field[i] = 0;
    }
}

// Hosts copy these records byte for byte: their layouts are fixed.
static_assert(sizeof(FactoryInfo) == 452);
static_assert(offsetof(FactoryInfo, vendor) == 0 && offsetof(FactoryInfo, url) == 64);
static_assert(offsetof(FactoryInfo, email) == 320 && offsetof(FactoryInfo, flags) == 448);

static_assert(sizeof(Steinberg::PClassInfo) == 116);
static_assert(sizeof(ClassInfo) == 440);
static_assert(offsetof(ClassInfo, cid) == 0 && offsetof(ClassInfo, cardinality) == 16);
static_assert(offsetof(ClassInfo, category) == 20 && offsetof(ClassInfo, name) == 52);
static_assert(offsetof(ClassInfo, classFlags) == 116 && offsetof(ClassInfo, subCategories) == 120);
static_assert(offsetof(ClassInfo, vendor) == 248 && offsetof(ClassInfo, version) == 312);
static_assert(offsetof(ClassInfo, sdkVersion) == 376);

static_assert(sizeof(WideClassInfo) == 696);
static_assert(offsetof(WideClassInfo, cid) == 0 && offsetof(WideClassInfo, cardinality) == 16);
static_assert(offsetof(WideClassInfo, category) == 20 && offsetof(WideClassInfo, name) == 52);
static_assert(offsetof(WideClassInfo, classFlags) == 180 && offsetof(WideClassInfo, subCategories) == 184);
static_assert(offsetof(WideClassInfo, vendor) == 312 && offsetof(WideClassInfo, version) == 440);
static_assert(offsetof(WideClassInfo, sdkVersion) == 568);

} // namespace

void InitFactoryInfo()
{
    copyText(gFactoryInfo.vendor, kMakerName);
    copyText(gFactoryInfo.url, kQimVendorUrl);
    copyText(gFactoryInfo.email, kQimVendorEmail);
    gFactoryInfo.flags = Steinberg::PFactoryInfo::kUnicode;
}

void InitClassInfo(const Steinberg::TUID classId)
{
    std::memset(static_cast<void*>(&gClassInfo), 0, sizeof gClassInfo);
    std::memcpy(gClassInfo.cid, classId, sizeof(Steinberg::TUID));
    gClassInfo.cardinality = Steinberg::PClassInfo::kManyInstances;
    copyText(gClassInfo.category, kVstAudioEffectClass);
    copyText(gClassInfo.name, kEffectName);
    gClassInfo.classFlags = Steinberg::Vst::kSimpleModeSupported;
    copyText(gClassInfo.subCategories, Steinberg::Vst::PlugType::kFx);
    // The vendor stays empty: hosts take it from the factory information.
    copyText(gClassInfo.version, kVersionText);
    copyText(gClassInfo.sdkVersion, kSdkVersionText);
}

void WidenClassInfo(WideClassInfo& wide)
{
    std::memcpy(wide.cid, gClassInfo.cid, sizeof(Steinberg::TUID));
    wide.cardinality = gClassInfo.cardinality;
    copyText(wide.category, gClassInfo.category);
    copyText(wide.name, gClassInfo.name);
    wide.classFlags = gClassInfo.classFlags;
    copyText(wide.subCategories, gClassInfo.subCategories);
    copyText(wide.vendor, gClassInfo.vendor);
    copyText(wide.version, gClassInfo.version);
    copyText(wide.sdkVersion, gClassInfo.sdkVersion);
}
