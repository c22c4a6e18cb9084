// The factory class itself, with classes of the test's own: table growth, lookup order, creation steps.
#include "CPluginFactory.h"
#include "FObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace {

// These tests take a factory through registering, looking up, creating and releasing. Test classes
// are told apart by the first byte of their ID, and the context pointer given at registration
// leads to an int that becomes the instance's tag, so the tag shows which registration made it.
// livingObjects rises and falls with the instances, so 0 after a creation means none was left
// behind. The tests make their factory with new and give it up through release(), where 0 says the
// last reference is gone.
int livingObjects = 0;

// An instance that offers FUnknown only and counts itself.
class CountedObject : public FObject {
public:
    explicit CountedObject(int instanceTag) : tag(instanceTag) { ++livingObjects; }
    ~CountedObject() override { --livingObjects; }
    const int tag;
};

FUnknown* createCounted(void* context)
{
    return new CountedObject(*static_cast<int*>(context));
}

FUnknown* createNothing(void*)
{
    return nullptr;
}

struct TestClass {
    PClassInfo2 info{};
    PClassInfoW wideInfo{};
};

// The empty braces in TestClass zero both records, so the remaining ID bytes are equal in all
// classes, and strncpy, stopping one byte short, leaves the name terminated.
TestClass testClass(std::uint8_t idByte, const std::string& name)
{
    TestClass c;
    c.info.cid[0] = static_cast<int8>(idByte);
    c.wideInfo.cid[0] = static_cast<int8>(idByte);
    std::strncpy(c.info.name, name.c_str(), sizeof c.info.name - 1);
    return c;
}

FIDString idOf(const TestClass& c)
{
    return reinterpret_cast<FIDString>(c.info.cid);
}

FIDString idOf(const FUID& iid)
{
    return reinterpret_cast<FIDString>(iid.toTUID());
}

TEST(CPluginFactory, KeepsEveryClassWhileItsTableGrows)
{
    PFactoryInfo info{};
    auto* factory = new CPluginFactory(info);
    // The factory is handed pointers into this array, which has a fixed size, so no element moves
    // while classes are still being added.
    std::array<int, 25> tags{};
    for (int i = 0; i < 25; ++i) {
        tags[i] = 100 + i;
        const TestClass c = testClass(static_cast<std::uint8_t>(i + 1), "class " + std::to_string(i));
        ASSERT_TRUE(factory->registerClass(c.info, c.wideInfo, &createCounted, &tags[i]));
    }
    ASSERT_EQ(factory->countClasses(), 25);
    for (int i = 0; i < 25; ++i) {
        PClassInfo2 got{};
        ASSERT_EQ(factory->getClassInfo2(i, &got), kResultOk);
        EXPECT_EQ(std::string(got.name), "class " + std::to_string(i));
    }
    // The class registered last, past two growths, is found and made with its own context.
    void* obj = nullptr;
    // ID byte 25 was registered at i = 24, whose tag is 100 + 24 = 124.
    ASSERT_EQ(factory->createInstance(idOf(testClass(25, "")), idOf(FUnknown::iid), &obj), kResultOk);
    // The void pointer holds the FUnknown that was asked for, so it goes back to that type first
    // and then down the hierarchy.
    auto* made = static_cast<CountedObject*>(static_cast<FObject*>(static_cast<FUnknown*>(obj)));
    EXPECT_EQ(made->tag, 124);
    // With a count of 1 the caller holds the only reference, so the release below destroys the
    // object.
    EXPECT_EQ(made->getRefCount(), 1);
    made->release();
    EXPECT_EQ(livingObjects, 0);
    EXPECT_EQ(factory->release(), 0u);
}

TEST(CPluginFactory, CreationAnswersFollowTheSteps)
{
    PFactoryInfo info{};
    auto* factory = new CPluginFactory(info);
    int firstTag = 1;
    int secondTag = 2;
    const TestClass counted = testClass(7, "counted");
    const TestClass empty = testClass(8, "empty");
    ASSERT_TRUE(factory->registerClass(counted.info, counted.wideInfo, &createCounted, &firstTag));
    // The same ID is accepted twice. Only the context differs, so the tag checked below tells
    // which entry the lookup took.
    ASSERT_TRUE(factory->registerClass(counted.info, counted.wideInfo, &createCounted, &secondTag));
    ASSERT_TRUE(factory->registerClass(empty.info, empty.wideInfo, &createNothing, nullptr));

    struct Case {
        const char* what;
        FIDString cid;
        FIDString iid;
        tresult result;
    };
    const Case cases[] = {
        {"the first of two equal IDs", idOf(counted), idOf(FUnknown::iid), kResultOk},
        {"an interface the instance refuses", idOf(counted), idOf(IPluginFactory::iid), kNoInterface},
        {"a creation function giving nothing", idOf(empty), idOf(FUnknown::iid), kNoInterface},
        {"an unknown class", idOf(testClass(9, "")), idOf(FUnknown::iid), kNoInterface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a non-null value proves that a failed call writes null itself.
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->createInstance(c.cid, c.iid, &obj), c.result);
        if (c.result == kResultOk) {
            auto* made = static_cast<CountedObject*>(static_cast<FObject*>(static_cast<FUnknown*>(obj)));
            EXPECT_EQ(made->tag, firstTag);
            made->release();
        } else {
            EXPECT_EQ(obj, nullptr);
        }
        EXPECT_EQ(livingObjects, 0);
    }
    EXPECT_EQ(factory->release(), 0u);
}

TEST(CPluginFactory, ItsDestructionEmptiesTheCache)
{
    PFactoryInfo info{};
    auto* factory = new CPluginFactory(info);
    PluginFactoryCache().set(factory);
    CPluginFactory* acquired = PluginFactoryCache().acquire();
    EXPECT_EQ(acquired, factory);
    // The factory starts with one reference and acquire() adds one. Falling back to 1 here shows
    // that set() added none, so the next release destroys the factory.
    EXPECT_EQ(acquired->release(), 1u);
    EXPECT_EQ(factory->release(), 0u);
    EXPECT_EQ(PluginFactoryCache().get(), nullptr);
    EXPECT_EQ(PluginFactoryCache().acquire(), nullptr);
}

} // namespace
