// The bitmaps a plug-in module carries: looked up as the editor looks them up, through the module handle the
// host entry hands over, they are exactly the committed image files, on both platforms.
#include "ModuleResource.h"

#include "hostcommon/SharedLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef QIM_PROBE_MODULE
#error "QIM_PROBE_MODULE must name the probe module"
#endif
#ifndef QIM_RESOURCE_DIR
#error "QIM_RESOURCE_DIR must name the folder the resource files are in"
#endif
#ifndef QIM_VST3_BINARY
#error "QIM_VST3_BINARY must name the built module binary"
#endif

namespace {

struct Embedded {
    int id;
    const char* file;
};

constexpr Embedded kBitmaps[] = {
    {101, "resources/img/background.png"},
    {102, "resources/img/knob.png"},
    {103, "resources/img/switch.png"},
};

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> Committed(const Embedded& bitmap)
{
    return ReadFile(std::string(QIM_RESOURCE_DIR) + "/" + bitmap.file);
}

using ProbeFunction = const void* (*)(const char* type, int id, size_t* size);

// The probe module, loaded and entered as a host does, with its lookup export.
class ProbeModule {
public:
    ProbeModule()
    {
        std::string error;
        if (!mLibrary.openModule(QIM_PROBE_MODULE, "probe", error))
            return;
        mProbe = reinterpret_cast<ProbeFunction>(mLibrary.symbol("ProbeFindResource"));
        mModuleEntry = reinterpret_cast<bool (*)(void*)>(mLibrary.symbol("ModuleEntry"));
    }

    bool Loaded() const { return mProbe != nullptr; }
    // The host entry: Linux hosts hand the shared object's handle over; Windows modules record their own.
    bool Enter()
    {
#if defined(_WIN32)
        return true;
#else
        return mModuleEntry != nullptr && mModuleEntry(mLibrary.handle());
#endif
    }
    std::vector<unsigned char> Find(const char* type, int id) const
    {
        size_t size = 0;
        const auto* data = static_cast<const unsigned char*>(mProbe(type, id, &size));
        if (data == nullptr)
            return {};
        return {data, data + size};
    }

private:
    hostcommon::SharedLibrary mLibrary;
    ProbeFunction mProbe = nullptr;
    bool (*mModuleEntry)(void*) = nullptr;
};

TEST(ModuleResource, TheModuleCarriesTheCommittedImagesUnderTheirIds)
{
    ProbeModule probe;
    ASSERT_TRUE(probe.Loaded()) << "cannot load " << QIM_PROBE_MODULE;
#if !defined(_WIN32)
    // Before the host's entry call the framework holds no handle, so nothing is found.
    EXPECT_TRUE(probe.Find("PNG", 101).empty());
#endif
    ASSERT_TRUE(probe.Enter());
    for (const Embedded& bitmap : kBitmaps) {
        const std::vector<unsigned char> expected = Committed(bitmap);
        ASSERT_FALSE(expected.empty()) << bitmap.file;
        EXPECT_EQ(probe.Find("PNG", bitmap.id), expected) << "resource " << bitmap.id;
    }
    // Type names ignore case, as Windows has them.
    EXPECT_EQ(probe.Find("png", 101), Committed(kBitmaps[0]));
}

TEST(ModuleResource, OtherNamesFindNothing)
{
    ProbeModule probe;
    ASSERT_TRUE(probe.Loaded()) << "cannot load " << QIM_PROBE_MODULE;
    ASSERT_TRUE(probe.Enter());
    struct Case {
        const char* type;
        int id;
    };
    // Unknown IDs, another type, and IDs no resource can have (on
    // Windows a number above 16 bits would otherwise be taken for a pointer to a name).
    const Case misses[] = {{"PNG", 100}, {"PNG", 104}, {"PNGX", 101}, {"BMP", 102}, {"PNG", 0},
                           {"PNG", -101}, {"PNG", 0x10000 + 101}, {nullptr, 101}};
    for (const Case& miss : misses)
        EXPECT_TRUE(probe.Find(miss.type, miss.id).empty()) << (miss.type ? miss.type : "null") << " " << miss.id;
}

TEST(ModuleResource, ANullModuleFindsNothing)
{
    // On Windows a null handle would mean this test program, which carries the same resources.
    EXPECT_EQ(FindModuleResource(nullptr, "PNG", 101).data, nullptr);
    EXPECT_EQ(FindModuleResource(nullptr, "PNG", 101).size, 0u);
}

TEST(ModuleResource, TheBuiltPluginModuleHoldsTheSameBytes)
{
#if defined(_WIN32)
    // The shipped module's own resource section, read through its handle.
    hostcommon::SharedLibrary module;
    std::string error;
    ASSERT_TRUE(module.openModule(QIM_VST3_BINARY, "VST 3", error)) << error;
    for (const Embedded& bitmap : kBitmaps) {
        const ModuleResource found = FindModuleResource(module.handle(), "PNG", bitmap.id);
        const auto* data = static_cast<const unsigned char*>(found.data);
        ASSERT_NE(data, nullptr) << "resource " << bitmap.id;
        EXPECT_EQ(std::vector<unsigned char>(data, data + found.size), Committed(bitmap)) << "resource " << bitmap.id;
    }
#else
    // The table is private to the shared object: each file must be in it whole.
    const std::vector<unsigned char> binary = ReadFile(QIM_VST3_BINARY);
    for (const Embedded& bitmap : kBitmaps) {
        const std::vector<unsigned char> expected = Committed(bitmap);
        ASSERT_FALSE(expected.empty()) << bitmap.file;
        const auto at = std::search(binary.begin(), binary.end(), expected.begin(), expected.end());
        EXPECT_NE(at, binary.end()) << bitmap.file << " is not in " << QIM_VST3_BINARY;
    }
#endif
}

} // namespace
