// The module's factory as hosts meet it: the built Qim.vst3 loaded the way a host loads it.
#include "CountingAllocator.h"
#include "ReferenceCount.h"
#include "vst3host/HostApplication.h"
#include "vst3host/Vst3Module.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifndef QIM_VST3_BUNDLE
#error "QIM_VST3_BUNDLE must name the built bundle"
#endif

using namespace Steinberg;
using qimtest::ReferencesOf;

using Bytes = std::vector<std::uint8_t>;

namespace {

// The class ID in the byte order of the platform's interface IDs: COM order on Windows, word by word most
// significant byte first elsewhere. Bytes 8-15 read "Hr0w" and "xax8" on both.
#if defined(_WIN32)
constexpr std::array<std::uint8_t, 16> kClassIdBytes = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                                        0x48, 0x72, 0x30, 0x77, 0x78, 0x61, 0x78, 0x38};
#else
// The first eight bytes are where the orders differ: the word F2AEE70D is stored as written here
// and as 0D E7 AE F2 in COM order, where 00DE and 4F4E are swapped as separate 16-bit halves.
constexpr std::array<std::uint8_t, 16> kClassIdBytes = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                                        0x48, 0x72, 0x30, 0x77, 0x78, 0x61, 0x78, 0x38};
#endif

// Records are filled with this before the factory writes them. A byte it leaves alone then shows
// up as 0xCD where the expected record has a zero or text.
constexpr std::uint8_t kUntouched = 0xCD;

// Writes no terminator; the zero-filled record supplies it and the padding. The offset plus the
// length must stay inside the record.
void putText(Bytes& record, std::size_t offset, const std::string& text)
{
    std::memcpy(record.data() + offset, text.data(), text.size());
}

// Sets only the low byte of each character and leaves the high byte at zero, so it is for ASCII
// text. "Qim" at offset 52 fills bytes 52, 54 and 56.
void putWideText(Bytes& record, std::size_t offset, const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        record[offset + 2 * i] = static_cast<std::uint8_t>(text[i]); // little-endian 16-bit characters
    }
}

// Stores the least significant byte first, so 0x7FFFFFFF becomes FF FF FF 7F.
void putInt32(Bytes& record, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Built from literal offsets and not from the SDK's struct, so a change of layout or packing fails
// the comparison too. The fields take 64 + 256 + 128 + 4 = 452 bytes.
Bytes expectedFactoryInfo()
{
    Bytes record(452, 0);
    putText(record, 0, "Harrowick");
    putText(record, 64, QIM_VENDOR_URL);
    putText(record, 320, QIM_VENDOR_EMAIL);
    putInt32(record, 448, 16);
    return record;
}

// The first 116 bytes are also the whole of the older, shorter class record. Bytes 248 to 311, the
// class's own vendor field, stay zero: the vendor is named only in the factory record.
Bytes expectedClassInfo()
{
    Bytes record(440, 0);
    std::memcpy(record.data(), kClassIdBytes.data(), 16);
    putInt32(record, 16, 0x7FFFFFFF);
    putText(record, 20, "Audio Module Class");
    putText(record, 52, "Qim");
    putInt32(record, 116, 2);
    putText(record, 120, "Fx");
    putText(record, 312, "1.0.1");
    putText(record, 376, "VST 3.6.5");
    return record;
}

// The name, vendor and version fields double in size here while the category and subcategory stay
// 8-bit. The name therefore runs from 52 to 52 + 128 = 180, where the flags follow. The vendor
// field at 312 is again empty.
Bytes expectedWideClassInfo()
{
    Bytes record(696, 0);
    std::memcpy(record.data(), kClassIdBytes.data(), 16);
    putInt32(record, 16, 0x7FFFFFFF);
    putText(record, 20, "Audio Module Class");
    putWideText(record, 52, "Qim");
    putInt32(record, 180, 2);
    putText(record, 184, "Fx");
    putWideText(record, 440, "1.0.1");
    putWideText(record, 568, "VST 3.6.5");
    return record;
}

// Copies the record's raw memory, so a comparison covers its size and the bytes after each
// terminator as well as the visible text.
template <class Record>
Bytes bytesOf(const Record& record)
{
    Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// The fill comes after construction, so nothing a constructor set can be mistaken for the
// factory's work.
template <class Record>
Record untouchedRecord()
{
    Record record;
    std::memset(static_cast<void*>(&record), kUntouched, sizeof record);
    return record;
}

// The three records a factory hands out for class 0.
struct Records {
    // The last two stay empty when the factory lacks the newer interfaces, which makes a
    // comparison with the expected bytes fail.
    Bytes factory, basic, extended, wide;
    bool operator==(const Records&) const = default;
};

// Reads through prefilled records, so two results are equal only if the factory wrote the same
// bytes both times.
Records recordsOf(IPluginFactory* factory)
{
    Records records;
    auto factoryInfo = untouchedRecord<PFactoryInfo>();
    EXPECT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    records.factory = bytesOf(factoryInfo);
    auto basic = untouchedRecord<PClassInfo>();
    EXPECT_EQ(factory->getClassInfo(0, &basic), kResultOk);
    records.basic = bytesOf(basic);
    // These pointers release what they queried when they go out of scope, so reading the records
    // leaves the factory's reference count as it was.
    FUnknownPtr<IPluginFactory2> factory2(factory);
    FUnknownPtr<IPluginFactory3> factory3(factory);
    if (factory2 && factory3) {
        auto extended = untouchedRecord<PClassInfo2>();
        EXPECT_EQ(factory2->getClassInfo2(0, &extended), kResultOk);
        records.extended = bytesOf(extended);
        auto wide = untouchedRecord<PClassInfoW>();
        EXPECT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
        records.wide = bytesOf(wide);
    }
    return records;
}

using ClassId = std::array<std::uint8_t, 16>;

// An instance request as a host makes it.
tresult createInstance(IPluginFactory* factory, const ClassId& cid, const FUID& iid, void** obj)
{
    // The IDs travel as sixteen raw bytes behind a character pointer. They are not terminated
    // text: the class ID has a zero byte among its first six.
    return factory->createInstance(reinterpret_cast<FIDString>(cid.data()),
                                   reinterpret_cast<FIDString>(iid.toTUID()), obj);
}

// One module load for the whole program, as a host keeps a module loaded while it uses it. Each test
// starts with the loader's factory alive and gives back whatever references it took.
class FactoryTest : public testing::Test {
protected:
    // Also called by tests that used up the loader's factory, after they deleted the old module.
    // It overwrites the pointer without freeing it.
    static void SetUpTestSuite()
    {
        std::string error;
        // Ownership passes from the smart pointer to the static member, which is deleted by hand.
        module = vst3host::Vst3Module::load(QIM_VST3_BUNDLE, error).release();
        ASSERT_NE(module, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete module;
        module = nullptr;
    }
    // A failed load ends only the function that tried it. This check stops each following test
    // before it uses a null module.
    void SetUp() override { ASSERT_NE(module, nullptr); }

    // Borrows the loader's factory without adding a reference, so the caller must not release it.
    // getFactory calls the module's exported function instead, and its result carries a reference
    // the caller has to give back.
    static IPluginFactory* factory() { return module->factory(); }
    static IPluginFactory* getFactory() { return module->getFactoryFunction()(); }

    // Static because GoogleTest makes a new fixture object for each test, while the module has to
    // outlast them.
    static vst3host::Vst3Module* module;
};

vst3host::Vst3Module* FactoryTest::module = nullptr;

TEST_F(FactoryTest, RecordsHoldTheEffectsIdentityByteForByte)
{
    const Records records = recordsOf(factory());
    EXPECT_EQ(records.factory, expectedFactoryInfo());
    const Bytes extended = expectedClassInfo();
    EXPECT_EQ(records.extended, extended);
    // The basic record has to match the extended one up to the class flags, which begin at byte
    // 116.
    EXPECT_EQ(records.basic, Bytes(extended.begin(), extended.begin() + 116));
    EXPECT_EQ(records.wide, expectedWideClassInfo());
}

TEST_F(FactoryTest, OffersTheThreeFactoryInterfacesAndNothingElse)
{
    const std::array<const FUID*, 4> offered = {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid,
                                                &IPluginFactory3::iid};
    for (const FUID* iid : offered) {
        void* obj = nullptr;
        ASSERT_EQ(factory()->queryInterface(*iid, &obj), kResultOk);
        // The cast from void* is right for all four IDs only if they share one address, which the
        // comparison with a properly queried pointer checks.
        auto* asFactory3 = static_cast<IPluginFactory3*>(obj);
        FUnknownPtr<IPluginFactory3> direct(factory());
        EXPECT_EQ(asFactory3, direct.getInterface());
        // Gives back the reference the query added; the other pointer releases its own at the end
        // of the round.
        asFactory3->release();
    }
    // Non-null beforehand, so the test sees that a refused query clears it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory()->queryInterface(Vst::IComponent::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(factory()->queryInterface(IPluginFactory::iid, nullptr), kInvalidArgument);
}

TEST_F(FactoryTest, ALivingFactoryIsHandedOutAgainWithOneMoreReference)
{
    IPluginFactory* again = getFactory();
    EXPECT_EQ(again, factory());
    // One reference is the loader's and one came with this call.
    EXPECT_EQ(ReferencesOf(again), 2u);
    again->release();
    EXPECT_EQ(ReferencesOf(factory()), 1u);
}

TEST_F(FactoryTest, AfterTheLastReleaseANewFactoryHandsOutTheSameRecords)
{
    const Records before = recordsOf(factory());
    // Drops the loader's reference, the only one left, so the next request has to build a factory.
    // Until the module is loaded again, factory() must not be used.
    module->releaseFactory();
    IPluginFactory* rebuilt = getFactory();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(ReferencesOf(rebuilt), 1u);
    EXPECT_EQ(rebuilt->countClasses(), 1);
    EXPECT_EQ(recordsOf(rebuilt), before);
    rebuilt->release();
    // The suite's loader holds a factory again for the tests that follow.
    delete module;
    SetUpTestSuite();
}

TEST_F(FactoryTest, ClassInformationOutsideTheTableOrIntoNoRecordIsRefused)
{
    FUnknownPtr<IPluginFactory3> factory3(factory());
    ASSERT_TRUE(factory3);
    EXPECT_EQ(factory3->countClasses(), 1);
    // With one class in the table, 1 is the first index past its end and -1 lies just before its
    // start.
    for (const int32 index : {1, -1}) {
        SCOPED_TRACE(index);
        auto basic = untouchedRecord<PClassInfo>();
        auto extended = untouchedRecord<PClassInfo2>();
        auto wide = untouchedRecord<PClassInfoW>();
        EXPECT_EQ(factory3->getClassInfo(index, &basic), kInvalidArgument);
        EXPECT_EQ(factory3->getClassInfo2(index, &extended), kInvalidArgument);
        EXPECT_EQ(factory3->getClassInfoUnicode(index, &wide), kInvalidArgument);
        // Compared with a freshly filled record, which shows that a refused call wrote not even
        // one byte.
        EXPECT_EQ(bytesOf(basic), bytesOf(untouchedRecord<PClassInfo>()));
        EXPECT_EQ(bytesOf(extended), bytesOf(untouchedRecord<PClassInfo2>()));
        EXPECT_EQ(bytesOf(wide), bytesOf(untouchedRecord<PClassInfoW>()));
    }
    EXPECT_EQ(factory3->getClassInfo(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory3->getClassInfo2(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory3->getClassInfoUnicode(0, nullptr), kInvalidArgument);
    // Factory information into no record is answered ok; there is nothing to write.
    EXPECT_EQ(factory3->getFactoryInfo(nullptr), kResultOk);
}

TEST_F(FactoryTest, HostContextIsNotImplemented)
{
    FUnknownPtr<IPluginFactory3> factory3(factory());
    ASSERT_TRUE(factory3);
    vst3host::HostApplication host;
    EXPECT_EQ(factory3->setHostContext(&host), kNotImplemented);
    EXPECT_EQ(factory3->setHostContext(nullptr), kNotImplemented);
    // The refused context was not kept: the factory holds no reference to an object that dies with
    // this test.
    EXPECT_EQ(host.pluginReferences(), 0u);
}

TEST_F(FactoryTest, CreatesTheEffectHoldingOnlyTheHostsReference)
{
    void* obj = nullptr;
    ASSERT_EQ(createInstance(factory(), kClassIdBytes, Vst::IAudioProcessor::iid, &obj),
              kResultOk);
    ASSERT_NE(obj, nullptr);
    auto* processor = static_cast<Vst::IAudioProcessor*>(obj);
    FUnknownPtr<Vst::IComponent> component(processor);
    EXPECT_TRUE(component);
    // The queried interface holds a reference of its own, which has to go before the count below
    // can show the host's alone.
    component = nullptr;
    EXPECT_EQ(ReferencesOf(processor), 1u);
    // Zero means that this was the last reference and that nothing inside the effect keeps it
    // alive.
    EXPECT_EQ(processor->release(), 0u);
}

TEST_F(FactoryTest, AClassIdDifferingInAnyOneByteCreatesNothing)
{
    // Tries sixteen near misses, each with the lowest bit of one byte flipped, for example 0x48 to
    // 0x49. A comparison that stopped early or at the zero byte would accept some of them.
    for (std::size_t i = 0; i < kClassIdBytes.size(); ++i) {
        SCOPED_TRACE(i);
        auto cid = kClassIdBytes;
        cid[i] ^= 0x01;
        void* obj = reinterpret_cast<void*>(1);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
        // Taken just before the request, so an equal count afterwards shows that nothing was left
        // allocated.
        const long live = countingallocator::Live();
#endif
        EXPECT_EQ(createInstance(factory(), cid, Vst::IAudioProcessor::iid, &obj),
                  kNoInterface);
        EXPECT_EQ(obj, nullptr);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
        EXPECT_EQ(countingallocator::Live(), live);
#endif
    }
}

TEST_F(FactoryTest, AnInterfaceTheEffectRefusesLeavesNoInstance)
{
    void* obj = reinterpret_cast<void*>(1);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
    const long live = countingallocator::Live();
#endif
    // The class ID is right here and only the interface is wrong, so the refusal comes after the
    // effect has been built.
    EXPECT_EQ(createInstance(factory(), kClassIdBytes, IPluginFactory::iid, &obj),
              kNoInterface);
    EXPECT_EQ(obj, nullptr);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
    EXPECT_EQ(countingallocator::Live(), live); // built, then destroyed again
#endif
}

TEST_F(FactoryTest, AnInstanceRequestWithoutAPlaceForTheResultIsRefused)
{
    EXPECT_EQ(createInstance(factory(), kClassIdBytes, Vst::IAudioProcessor::iid, nullptr),
              kInvalidArgument);
}

TEST_F(FactoryTest, WithoutMemoryThereIsNoInstanceAndNoFactory)
{
#ifndef QIM_SEES_MODULE_ALLOCATIONS
    GTEST_SKIP() << "the Windows module's allocator cannot be made to fail from outside";
#else
    void* obj = reinterpret_cast<void*>(1);
    tresult result = kResultOk;
    {
        // The shortage ends with this block, because the checks after it may need memory
        // themselves.
        const countingallocator::OutOfMemory noMemory;
        result = createInstance(factory(), kClassIdBytes, Vst::IAudioProcessor::iid, &obj);
    }
    // A host cannot tell this from an unknown class, as both are answered with the same code and a
    // null pointer.
    EXPECT_EQ(result, kNoInterface);
    EXPECT_EQ(obj, nullptr);

    // The loader's reference has to go first; a living factory would be handed out again without
    // needing memory.
    module->releaseFactory();
    IPluginFactory* none = nullptr;
    {
        const countingallocator::OutOfMemory noMemory;
        none = getFactory();
    }
    EXPECT_EQ(none, nullptr);
    // Nothing was cached: with memory back, the next request builds a complete factory.
    IPluginFactory* rebuilt = getFactory();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->countClasses(), 1);
    EXPECT_EQ(ReferencesOf(rebuilt), 1u);
    rebuilt->release();
    delete module;
    SetUpTestSuite();
#endif
}

TEST_F(FactoryTest, WithoutMemoryInitializeAndSetUpAnswerOutOfMemoryAndMayBeRetried)
{
#ifndef QIM_SEES_MODULE_ALLOCATIONS
    GTEST_SKIP() << "the Windows module's allocator cannot be made to fail from outside";
#else
    vst3host::HostApplication host;
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 512, 48000.0};
    // The first instance of a loaded module fills the module-wide bitmap cache, which stays until unload.
    void* first = nullptr;
    ASSERT_EQ(createInstance(factory(), kClassIdBytes, Vst::IComponent::iid, &first), kResultOk);
    EXPECT_EQ(static_cast<Vst::IComponent*>(first)->release(), 0u);
    // Each round lets one more allocation succeed, until the call needs no more.
    for (const bool initializing : {true, false}) {
        // Starts as a failure so that the loop is entered. A call that needs three allocations
        // fails with 0, 1 and 2 allowed and ends the loop with 3.
        tresult result = kOutOfMemory;
        for (long allowed = 0; result == kOutOfMemory; ++allowed) {
            SCOPED_TRACE(std::string(initializing ? "initialize" : "setupProcessing") + " with " +
                         std::to_string(allowed) + " allocations");
            // Counted after the trace text above was made. That text lives until the end of the
            // round, so it does not disturb the comparison.
            const long live = countingallocator::Live();
            void* obj = nullptr;
            ASSERT_EQ(createInstance(factory(), kClassIdBytes, Vst::IComponent::iid, &obj), kResultOk);
            auto* component = static_cast<Vst::IComponent*>(obj);
            FUnknownPtr<Vst::IAudioProcessor> processor(component);
            ASSERT_TRUE(processor);
            if (!initializing) {
                // Initialised with memory to spare, so that in these rounds only setupProcessing
                // can run short.
                ASSERT_EQ(component->initialize(&host), kResultOk);
            }
            {
                // The limit covers just the call under test; creating the instance before it and
                // retrying after it are not restricted.
                const countingallocator::FailAfter limit(allowed);
                result = initializing ? component->initialize(&host) : processor->setupProcessing(setup);
            }
            EXPECT_TRUE(result == kOutOfMemory || result == kResultOk) << result;
            // A failed call leaves an instance that takes the same call again once memory is back.
            if (result == kOutOfMemory) {
                // The same instance is retried without terminating it first, so a failure halfway
                // must not leave it in a state that refuses the call.
                EXPECT_EQ(initializing ? component->initialize(&host) : processor->setupProcessing(setup), kResultOk);
            }
            // This pointer's reference has to go first, or the release below would return 1.
            processor = nullptr;
            component->terminate();
            EXPECT_EQ(component->release(), 0u);
            // Checked after the instance is gone, so memory lost on the failure path or by the
            // retry shows up in the round that caused it.
            EXPECT_EQ(countingallocator::Live(), live);
            // Ends the test if the call keeps answering out of memory, as the loop would otherwise
            // never finish.
            ASSERT_LT(allowed, 1000);
        }
    }
#endif
}

TEST_F(FactoryTest, TwoFirstRequestsAtOnceBuildOneFactory)
{
    // Without this the threads would be handed the loader's living factory and nothing would be
    // built.
    module->releaseFactory();
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> ready{0};
        std::array<IPluginFactory*, 2> got{};
        auto request = [&](std::size_t slot) {
            ++ready;
            // Each thread waits until both have started, which brings their requests as close
            // together as possible.
            while (ready.load() < 2) {
            }
            // Each thread writes only its own slot, and the slots are read after both joins, so
            // they need no lock.
            got[slot] = getFactory();
        };
        std::thread first(request, 0);
        std::thread second(request, 1);
        first.join();
        second.join();
        ASSERT_NE(got[0], nullptr);
        ASSERT_EQ(got[0], got[1]) << "round " << round;
        // One reference for each request. A count of one would mean that an increment was lost
        // between the threads.
        EXPECT_EQ(ReferencesOf(got[0]), 2u);
        EXPECT_EQ(got[0]->countClasses(), 1);
        // Both references go back, so the next round again starts without a factory.
        got[0]->release();
        got[1]->release();
    }
    delete module;
    SetUpTestSuite();
}

TEST_F(FactoryTest, ModuleEntryPointsAnswerTrueAndChangeNothing)
{
#if defined(_WIN32)
    const std::array<const char*, 2> entries = {"InitDll", "ExitDll"};
#else
    // ModuleEntry is left out: the loader made that call with the handle that only it holds.
    const std::array<const char*, 3> entries = {"InitDll", "ExitDll", "ModuleExit"};
#endif
    // An instance is kept alive across the calls below, to show that the exit functions do not
    // tear down what a host still uses.
    void* instance = nullptr;
    ASSERT_EQ(createInstance(factory(), kClassIdBytes, Vst::IAudioProcessor::iid, &instance),
              kResultOk);
    const Records before = recordsOf(factory());
    for (const char* name : entries) {
        SCOPED_TRACE(name);
        void* entry = module->symbol(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(reinterpret_cast<bool (*)()>(entry)());
    }
    // The factory and the instance live on untouched.
    IPluginFactory* again = getFactory();
    // The same address shows that the calls did not make the module drop its factory and build
    // another.
    EXPECT_EQ(again, factory());
    again->release();
    EXPECT_EQ(recordsOf(factory()), before);
    // Zero shows that the calls neither added nor removed a reference to the instance.
    EXPECT_EQ(static_cast<FUnknown*>(instance)->release(), 0u);
}

} // namespace
