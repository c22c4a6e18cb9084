// Every interface the built Qim.vst3's effect answers, asked for, used and released as a host does: the
// reference count comes back where it was, and the instance dies exactly at the last release.
#include "QimModule.h"

#include "CountingAllocator.h"
#include "ReferenceCount.h"

#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

struct Interface {
    const char* name;
    const TUID& iid;
    // One call through the interface that answers as the effect's own would.
    std::function<void(FUnknown*)> use;
};

TEST(Vst3Interfaces, EachIsAnsweredUsableAndGivesItsReferenceBack)
{
    vst3host::Vst3Module* module = QimModule();
    ASSERT_NE(module, nullptr);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
    // A first instance makes what the module keeps for all of them (its creation lock).
    CreateQim().reset();
    const long live = countingallocator::Live();
#endif
    vst3host::HostApplication host("interfaces test");
    IComponent* component = nullptr;
    PClassInfo info{};
    ASSERT_EQ(module->factory()->getClassInfo(0, &info), kResultOk);
    ASSERT_EQ(module->factory()->createInstance(info.cid, IComponent::iid, reinterpret_cast<void**>(&component)),
              kResultOk);
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->initialize(&host), kResultOk);
    ASSERT_EQ(ReferencesOf(component), 1u);

    // Built here, not at load: the interface IDs are objects of their own that may not exist yet then.
    const Interface interfaces[] = {
        {"FUnknown", FUnknown::iid,
         [](FUnknown* i) {
             FUnknown* again = nullptr;
             ASSERT_EQ(i->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&again)), kResultOk);
             again->release();
         }},
        {"IPluginBase", IPluginBase::iid,
         [](FUnknown* i) { EXPECT_EQ(static_cast<IPluginBase*>(i)->initialize(nullptr), kResultFalse) << "already"; }},
        {"IComponent", IComponent::iid,
         [](FUnknown* i) { EXPECT_EQ(static_cast<IComponent*>(i)->getBusCount(kAudio, kInput), 1); }},
        {"IAudioProcessor", IAudioProcessor::iid,
         [](FUnknown* i) { EXPECT_EQ(static_cast<IAudioProcessor*>(i)->canProcessSampleSize(kSample64), kResultOk); }},
        {"IEditController", IEditController::iid,
         [](FUnknown* i) { EXPECT_EQ(static_cast<IEditController*>(i)->getParameterCount(), 5); }},
        {"IUnitInfo", IUnitInfo::iid, [](FUnknown* i) { EXPECT_EQ(static_cast<IUnitInfo*>(i)->getUnitCount(), 1); }},
    };
    for (const Interface& interface : interfaces) {
        // No SCOPED_TRACE: its stack keeps memory, which the count at the end would take for the instance's.
        FUnknown* answered = nullptr;
        ASSERT_EQ(component->queryInterface(interface.iid, reinterpret_cast<void**>(&answered)), kResultOk)
            << interface.name;
        ASSERT_NE(answered, nullptr) << interface.name;
        EXPECT_EQ(ReferencesOf(component), 2u) << interface.name << ": one count for every interface";
        interface.use(answered);
        EXPECT_EQ(answered->release(), 1u) << interface.name;
    }
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(component->queryInterface(IPluginFactory::iid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(ReferencesOf(component), 1u);

    // A host that releases without terminating: the instance lives, holding the host's context, until the
    // last release, and then gives back everything it took.
    IEditController* controller = nullptr;
    ASSERT_EQ(component->queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);
    EXPECT_EQ(component->release(), 1u);
    EXPECT_GT(host.pluginReferences(), 0u) << "alive after all but the last release";
    EXPECT_EQ(controller->getParameterCount(), 5);
    EXPECT_EQ(controller->release(), 0u);
    EXPECT_EQ(host.pluginReferences(), 0u);
#ifdef QIM_SEES_MODULE_ALLOCATIONS
    EXPECT_EQ(countingallocator::Live(), live) << "the instance's memory is freed at the last release";
#endif
}

} // namespace
