/*
 * Loads a plug-in binary, runs its entry function and fetches its factory; the destructor undoes
 * this in reverse. load() works on a module that already owns what it has reached, so a failure at
 * a later step unwinds through the same destructor, guided by entered_ and factory_.
 */
#include "Vst3Module.h"

namespace vst3host {

namespace {

#if SMTG_OS_WINDOWS
constexpr const char* kArchitectureFolder = "x86_64-win";
constexpr const char* kBinaryExtension = ".vst3";
using EntryFunction = bool (PLUGIN_API*)();
constexpr const char* kEntryName = "InitDll";
constexpr const char* kExitName = "ExitDll";
#else
constexpr const char* kArchitectureFolder = "x86_64-linux";
constexpr const char* kBinaryExtension = ".so";
using EntryFunction = bool (PLUGIN_API*)(void*);
constexpr const char* kEntryName = "ModuleEntry";
constexpr const char* kExitName = "ModuleExit";
#endif
using ExitFunction = bool (PLUGIN_API*)();

} // namespace

std::filesystem::path Vst3Module::binaryPath(const std::filesystem::path& bundle)
{
    return hostcommon::bundleBinary(bundle, kArchitectureFolder, kBinaryExtension);
}

std::unique_ptr<Vst3Module> Vst3Module::load(const std::filesystem::path& bundle, std::string& error)
{
    std::unique_ptr<Vst3Module> module(new Vst3Module);
    if (!module->library_.openModule(binaryPath(bundle), "VST 3", error))
        return nullptr;

    auto entry = reinterpret_cast<EntryFunction>(module->symbol(kEntryName));
#if SMTG_OS_WINDOWS
    // Windows hosts call InitDll when the module has one.
    const bool entered = entry == nullptr || entry();
#else
    // Both exports are checked before the entry function runs, so a module that could not be
    // exited is never entered.
    if (entry == nullptr || module->symbol(kExitName) == nullptr) {
        error = module->path().string() + " does not export " + kEntryName + " and " + kExitName;
        return nullptr;
    }
    const bool entered = entry(module->library_.handle());
#endif
    if (!entered) {
        error = std::string(kEntryName) + " of " + module->path().string() + " failed";
        return nullptr;
    }
    // From here on the destructor calls the exit function; after a failed entry it does not.
    module->entered_ = true;

    module->getFactory_ = reinterpret_cast<GetFactoryFunction>(module->symbol("GetPluginFactory"));
    if (module->getFactory_ == nullptr) {
        error = module->path().string() + " does not export GetPluginFactory";
        return nullptr;
    }
    // The factory comes with a reference that belongs to this module until releaseFactory() gives
    // it back.
    module->factory_ = module->getFactory_();
    if (module->factory_ == nullptr) {
        error = "GetPluginFactory of " + module->path().string() + " gave no factory";
        return nullptr;
    }
    return module;
}

Vst3Module::~Vst3Module()
{
    // The factory's code lives in the library, so it goes before the exit call and the close.
    // Plug-in objects made from it must be released before the module is destroyed for the same
    // reason.
    releaseFactory();
    if (entered_) {
        // The exit function is looked up again and may be absent on Windows, where load() does not
        // insist on it.
        if (auto exit = reinterpret_cast<ExitFunction>(symbol(kExitName)))
            exit();
    }
    library_.close();
}

// Clearing the pointer lets the destructor call this again after an explicit release without
// releasing twice.
void Vst3Module::releaseFactory()
{
    if (factory_ != nullptr) {
        factory_->release();
        factory_ = nullptr;
    }
}

void* Vst3Module::symbol(const char* name) const
{
    return library_.symbol(name);
}

} // namespace vst3host
