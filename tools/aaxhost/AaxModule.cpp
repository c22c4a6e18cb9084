/*
 * Turns a bundle path into a running module and lets callers register its effects. load() opens
 * the binary, looks up the exports and calls ACFStartup, so a module it returns is started and has
 * its function pointers set. describe() builds on registerPlugin(): the export fills the caller's
 * collection, and the effect returned is a record held by that collection.
 */
#include "AaxModule.h"

namespace aaxhost {

namespace {

#if defined(_WIN32)
constexpr const char* kArchitectureFolder = "x64";
constexpr const char* kBinaryExtension = ".aaxplugin";
#else
constexpr const char* kArchitectureFolder = "x86_64-linux";
constexpr const char* kBinaryExtension = ".so";
#endif

// Adds a failed name to `missing` rather than stopping, so one error lists them all, for example
// "ACFStartup, ACFShutdown".
template <typename Proc> bool find(const hostcommon::SharedLibrary& library, const char* name, Proc& proc,
                                   std::string& missing)
{
    proc = reinterpret_cast<Proc>(library.symbol(name));
    if (proc == nullptr)
        missing += std::string(missing.empty() ? "" : ", ") + name;
    return proc != nullptr;
}

} // namespace

std::filesystem::path AaxModule::binaryPath(const std::filesystem::path& bundle)
{
    return hostcommon::bundleBinary(bundle, kArchitectureFolder, kBinaryExtension);
}

std::unique_ptr<AaxModule> AaxModule::load(const std::filesystem::path& bundle, std::string& error)
{
    // Each early return below destroys the module; started_ is still false then, so the destructor
    // skips shutdown_, which may be null.
    std::unique_ptr<AaxModule> module(new AaxModule);
    if (!module->library_.openModule(binaryPath(bundle), "AAX", error))
        return nullptr;
    std::string missing;
    const hostcommon::SharedLibrary& library = module->library_;
    find(library, "ACFRegisterPlugin", module->registerPluginExport, missing);
    find(library, "ACFRegisterComponent", module->registerComponent, missing);
    find(library, "ACFGetClassFactory", module->getClassFactory, missing);
    find(library, "ACFCanUnloadNow", module->canUnloadNow, missing);
    find(library, "ACFStartup", module->startup_, missing);
    find(library, "ACFShutdown", module->shutdown_, missing);
    find(library, "ACFGetSDKVersion", module->getSDKVersion, missing);
    if (!missing.empty()) {
        error = module->path().string() + " does not export " + missing;
        return nullptr;
    }
    if (const int32_t started = module->startup_(nullptr); started != ACF_OK) {
        error = "ACFStartup of " + module->path().string() + " failed: " + std::to_string(started);
        return nullptr;
    }
    module->started_ = true;
    return module;
}

AaxModule::~AaxModule()
{
    // ACFShutdown is code inside the library, so it has to run before close().
    if (started_)
        shutdown_(nullptr);
    library_.close();
}

int32_t AaxModule::registerPlugin(HostCollection& collection, AAX_IPluginDefinition** definition) const
{
    // Gives the export a valid address to write to when the caller does not want the definition.
    AAX_IPluginDefinition* ignored = nullptr;
    return registerPluginExport(&collection, definition != nullptr ? definition : &ignored);
}

const EffectRecord* AaxModule::describe(HostCollection& collection, const std::string& effectID,
                                        std::string& error) const
{
    if (const int32_t result = registerPlugin(collection); result != AAX_SUCCESS) {
        error = "ACFRegisterPlugin of " + path().string() + " failed: " + std::to_string(result);
        return nullptr;
    }
    // An empty identifier picks the first effect in the collection, which may stem from an earlier
    // registration, as nothing is cleared here. An empty collection goes to the lookup, which
    // answers null.
    const EffectRecord* effect = effectID.empty() && !collection.effects.empty() ? collection.effects.front().second
                                                                                 : collection.effect(effectID);
    if (effect == nullptr)
        error = path().string() + " describes no effect \"" + effectID + "\"";
    return effect;
}

} // namespace aaxhost
