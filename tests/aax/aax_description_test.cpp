// What an AAX host learns from the built Qim.aaxplugin when it registers it, and the module's exports.
#include "QimAaxModule.h"

#include "aaxhost/Editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qimtest;
using aaxhost::ComponentRecord;
using aaxhost::HostCollection;

namespace {

// Packs four characters into one number, the first in the top byte: Code("EFN1") is 0x45, 0x46,
// 0x4E, 0x31, so 0x45464E31. Taking a reference to a five-char array (four characters and the
// terminator) makes a literal of another length fail to compile.
constexpr AAX_CTypeID Code(const char (&c)[5])
{
    // Each character goes through unsigned char first. Where char is signed, one above 0x7F would
    // otherwise be sign-extended and spill ones into the bytes above its own.
    return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c[0])) << 24)
           | (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c[1])) << 16)
           | (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c[2])) << 8)
           | static_cast<AAX_CTypeID>(static_cast<unsigned char>(c[3]));
}

// A missing property is recorded as a failure but doesn't end the test. The -1 returned then
// stands in for the value, so the caller's own comparison still runs and reports too.
int32_t Property(const ComponentRecord& component, AAX_EProperty id)
{
    const auto value = component.property(id);
    EXPECT_TRUE(value.has_value()) << "property " << id;
    return value.value_or(-1);
}

} // namespace

TEST(AaxDescription, OneEffectWithItsNamesIdentityAndVersion)
{
    // The collection plays the host: registration writes names, effects and procedures into it,
    // and the checks below read them back.
    HostCollection collection;
    AAX_IPluginDefinition* definition = nullptr;
    ASSERT_EQ(QimAaxModule()->registerPlugin(collection, &definition), AAX_SUCCESS);
    // The definition handed out is the collection itself. The cast gives its base-class address,
    // the one the module's pointer has to be compared with.
    EXPECT_EQ(definition, static_cast<AAX_IPluginDefinition*>(&collection));

    // An ASSERT, because the lines below index the first effect and dereference its record.
    ASSERT_EQ(collection.effects.size(), 1u);
    EXPECT_EQ(collection.effects[0].first, "com.Harrowick.aax.Qim");
    const aaxhost::EffectRecord& effect = *collection.effects[0].second;
    EXPECT_EQ(effect.names, std::vector<std::string>{"Qim"});
    EXPECT_EQ(collection.packageNames, std::vector<std::string>{"Qim"});
    EXPECT_EQ(collection.manufacturerNames, std::vector<std::string>{"Harrowick"});
    EXPECT_EQ(collection.packageVersions, std::vector<uint32_t>{0x00010001});
    EXPECT_EQ(effect.categories, std::vector<uint32_t>{0});

    // Procedures 0 and 1 only; 0 makes instances and 1 editor objects.
    ASSERT_EQ(effect.procedures.size(), 2u);
    EXPECT_EQ(effect.procedures[0].first, AAX_eProcPtrID_CreateEffectParameters);
    EXPECT_EQ(effect.procedures[1].first, AAX_eProcPtrID_CreateEffectGUI);
    // The record holds the procedure under a general pointer type, so it must be cast back to its
    // real signature before the call.
    auto createGui = reinterpret_cast<AAX_CreateEffectGUIProc>(effect.procedure(AAX_eProcPtrID_CreateEffectGUI));
    // Called directly, with no instance bound to the object. The zero size expected below depends
    // on that; with an instance the size is 450 by 178, as the next test shows.
    AAX_IEffectGUI* gui = createGui();
    ASSERT_NE(gui, nullptr);
    // Starting at -1 shows that GetViewSize really wrote the zeros.
    int32_t width = -1, height = -1;
    EXPECT_EQ(gui->GetViewSize(&width, &height), AAX_SUCCESS);
    EXPECT_EQ(width, 0) << "no instance, no editor";
    EXPECT_EQ(height, 0);
    // The create procedure hands its caller a reference, which has to be given back here or the
    // object would stay alive in the module.
    gui->Release();
}

TEST(AaxDescription, TheEditorObjectShowsItsInstancesEditor)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    std::string error;
    // Create needs the effect's record for the GUI procedure and the running instance's effect to
    // bind the object to. On failure the error text goes into the assertion's message.
    auto editor = aaxhost::Editor::create(*QimEffect(), instance->effect(), error);
    ASSERT_NE(editor, nullptr) << error;
    EXPECT_EQ(editor->size(), (std::pair<int32_t, int32_t>{450, 178}));
    aaxhost::ViewContainer container; // no native window
    EXPECT_EQ(editor->open(container), AAX_SUCCESS);
    EXPECT_EQ(editor->close(), AAX_SUCCESS);
}

TEST(AaxDescription, MonoThenStereoComponents)
{
    struct Expected {
        AAX_EStemFormat stem;
        AAX_CTypeID native;
        AAX_CTypeID audioSuite;
    };
    // The row order is part of the check: row i is compared with component i, so mono must be
    // registered before stereo. One stem value per row serves for both input and output.
    const Expected expected[] = {{0x00000001, Code("EFN1"), Code("EFA1")}, {0x00010002, Code("EFN2"), Code("EFA2")}};
    const aaxhost::EffectRecord* effect = QimEffect();
    ASSERT_NE(effect, nullptr);
    // Guards the indexing in the loop, which runs over exactly two components.
    ASSERT_EQ(effect->components.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ComponentRecord& component = *effect->components[i];
        EXPECT_EQ(Property(component, AAX_eProperty_InputStemFormat), static_cast<int32_t>(expected[i].stem));
        EXPECT_EQ(Property(component, AAX_eProperty_OutputStemFormat), static_cast<int32_t>(expected[i].stem));
        EXPECT_EQ(Property(component, AAX_eProperty_PlugInID_Native), static_cast<int32_t>(expected[i].native));
        EXPECT_EQ(Property(component, AAX_eProperty_PlugInID_AudioSuite), static_cast<int32_t>(expected[i].audioSuite));
        EXPECT_EQ(Property(component, AAX_eProperty_ManufacturerID), static_cast<int32_t>(Code("Hr0w")));
        EXPECT_EQ(Property(component, AAX_eProperty_ProductID), static_cast<int32_t>(Code("xax8")));
        EXPECT_EQ(Property(component, AAX_eProperty_CanBypass), 1);
        EXPECT_EQ(Property(component, AAX_eProperty_LatencyContribution), 0);
        EXPECT_EQ(Property(component, AAX_eProperty_Flag300), 1);
        // Only the properties the setup asks for: no extra stems, no 151, 304 left at its default.
        EXPECT_FALSE(component.property(AAX_eProperty_ExtraStemFormat1));
        EXPECT_FALSE(component.property(AAX_eProperty_Flag151));
        EXPECT_FALSE(component.property(AAX_eProperty_Flag304));
        // Nine is the number of properties read one by one above, from the input stem format to
        // flag 300. A tenth, whatever its identifier, fails here.
        EXPECT_EQ(component.properties->properties.size(), 9u);
        // A transport node and no MIDI node.
        ASSERT_EQ(component.nodes.size(), 1u);
        EXPECT_EQ(component.nodes[0].type, AAX_eNodeType_Transport);
        EXPECT_EQ(component.nodes[0].name, "Transport");
        EXPECT_NE(component.renderProc, nullptr);
        // One audio input field, one output field and one private data block per component. The
        // count is 1 for stereo as well, so a field stands for the whole stem and not for a
        // channel.
        EXPECT_EQ(component.audioIn.size(), 1u);
        EXPECT_EQ(component.audioOut.size(), 1u);
        EXPECT_EQ(component.privateData.size(), 1u);
    }
}

TEST(AaxDescription, FailingRegistrationCalls)
{
    struct Case {
        const char* call;
        bool effectAdded;
        AAX_Result result;
    };
    // The rows fall into three groups: failures that stop registration before the effect is added,
    // failures that are ignored, and a last one that comes after the description is complete but
    // still makes the call fail.
    const Case cases[] = {
        {"NewDescriptor", false, AAX_ERROR_NULL_OBJECT}, // nothing else happens
        {"AddName", false, -1},
        {"AddCategory", false, -1},
        {"AddProperty", false, -1},      // a component's registration
        {"NewPropertyMap", false, AAX_ERROR_NULL_OBJECT},
        {"AddComponent", false, -1},
        {"AddProcPtr", false, -1},
        {"AddEffect", false, -1},
        {"AddPackageName", true, AAX_SUCCESS}, // ignored
        {"SetManufacturerName", true, AAX_SUCCESS},
        {"SetPackageVersion", true, AAX_SUCCESS},
        {"GetPluginDefinition", true, AAX_ERROR_NULL_OBJECT}, // described, but no definition to hand over
    };
    // Each case gets a fresh collection, so neither the armed failure nor the recorded calls carry
    // over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        HostCollection collection;
        collection.fail(c.call);
        // Starts as a non-null marker, so a null afterwards proves that registration cleared it.
        // The pointer is compared, never dereferenced.
        AAX_IPluginDefinition* definition = reinterpret_cast<AAX_IPluginDefinition*>(&collection);
        EXPECT_EQ(QimAaxModule()->registerPlugin(collection, &definition), c.result);
        // Checks both directions at once: null after an error, non-null after success.
        EXPECT_EQ(definition == nullptr, c.result != AAX_SUCCESS);
        EXPECT_EQ(!collection.effects.empty(), c.effectAdded);
        const bool described = std::string(c.call) != "NewDescriptor";
        // Manufacturer name and package version are set whatever failed before them.
        EXPECT_EQ(collection.manufacturerNames.size(), described && std::string(c.call) != "SetManufacturerName" ? 1u : 0u);
        // A failing call leaves no entry, so its own row expects 0. For "AddPackageName" both
        // sizes are 1; for "NewDescriptor" both are 0.
        EXPECT_EQ(collection.packageVersions.size(), described && std::string(c.call) != "SetPackageVersion" ? 1u : 0u);
    }
}

TEST(AaxDescription, RegisteringAgainGivesTheSameDescription)
{
    HostCollection first;
    HostCollection second;
    ASSERT_EQ(QimAaxModule()->registerPlugin(first), AAX_SUCCESS);
    ASSERT_EQ(QimAaxModule()->registerPlugin(second), AAX_SUCCESS);
    // Compares the complete call logs, so a second registration that skipped, added or changed a
    // call because of something kept from the first would show up.
    EXPECT_EQ(first.calls(), second.calls());
}

TEST(AaxModuleExports, AnswerEveryCall)
{
    aaxhost::AaxModule& module = *QimAaxModule();
    HostCollection collection;
    AAX_IPluginDefinition* definition = nullptr;
    EXPECT_EQ(module.registerPluginExport(nullptr, &definition), ACF_E_POINTER);
    EXPECT_EQ(module.registerPluginExport(&collection, nullptr), ACF_E_POINTER);
    // Both null arguments must be refused before the host is called at all.
    EXPECT_TRUE(collection.calls().empty());

    uint64_t version = 0;
    EXPECT_EQ(module.getSDKVersion(&version), ACF_OK);
    EXPECT_NE(version, 0u);
    EXPECT_EQ(module.getSDKVersion(nullptr), ACF_E_POINTER);
    // Points at a real address beforehand, so the null expected afterwards shows that the refused
    // call cleared its output.
    void* out = &version;
    EXPECT_EQ(module.registerComponent(nullptr, 0, &out), ACF_E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    // Set again because the previous call has just nulled it.
    out = &version;
    EXPECT_EQ(module.getClassFactory(nullptr, nullptr, nullptr, &out), ACF_E_NOTIMPL);
    EXPECT_EQ(out, nullptr);

    // The module may unload only while none of its objects lives.
    EXPECT_EQ(module.canUnloadNow(nullptr), ACF_OK);
    {
        // The inner scope destroys the instance before the last check, which expects the module to
        // be unloadable again.
        auto instance = StartQimAax();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(module.canUnloadNow(nullptr), ACF_FALSE);
    }
    EXPECT_EQ(module.canUnloadNow(nullptr), ACF_OK);
}
