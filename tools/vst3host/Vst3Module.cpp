#include "Vst3Module.h"

#if SMTG_OS_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <system_error>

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

void* openBinary(const std::filesystem::path& path, std::string& error)
{
#if SMTG_OS_WINDOWS
    HMODULE module = LoadLibraryW(path.wstring().c_str());
    if (module == nullptr)
        error = "cannot load " + path.string() + ": Windows error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(module);
#else
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load " + path.string() + ": " + (reason != nullptr ? reason : "unknown reason");
    }
    return handle;
#endif
}

void closeBinary(void* handle)
{
#if SMTG_OS_WINDOWS
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
#else
    dlclose(handle);
#endif
}

void* findSymbol(void* handle, const char* name)
{
#if SMTG_OS_WINDOWS
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

} // namespace

std::filesystem::path Vst3Module::binaryPath(const std::filesystem::path& bundle)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(bundle, ec))
        return bundle;
    auto name = bundle.filename();
    if (name.empty())
        name = bundle.parent_path().filename();
    return bundle / "Contents" / kArchitectureFolder / name.replace_extension(kBinaryExtension);
}

std::unique_ptr<Vst3Module> Vst3Module::load(const std::filesystem::path& bundle, std::string& error)
{
    std::unique_ptr<Vst3Module> module(new Vst3Module);
    // An absolute path, so that the loader does not search its library path for a bare name.
    std::error_code ec;
    module->path_ = std::filesystem::absolute(binaryPath(bundle), ec);
    if (!std::filesystem::is_regular_file(module->path_, ec)) {
        error = "no VST 3 module at " + module->path_.string();
        return nullptr;
    }
    module->handle_ = openBinary(module->path_, error);
    if (module->handle_ == nullptr)
        return nullptr;

    auto entry = reinterpret_cast<EntryFunction>(module->symbol(kEntryName));
#if SMTG_OS_WINDOWS
    // Windows hosts call InitDll when the module has one.
    const bool entered = entry == nullptr || entry();
#else
    if (entry == nullptr || module->symbol(kExitName) == nullptr) {
        error = module->path_.string() + " does not export " + kEntryName + " and " + kExitName;
        return nullptr;
    }
    const bool entered = entry(module->handle_);
#endif
    if (!entered) {
        error = std::string(kEntryName) + " of " + module->path_.string() + " failed";
        return nullptr;
    }
    module->entered_ = true;

    module->getFactory_ = reinterpret_cast<GetFactoryFunction>(module->symbol("GetPluginFactory"));
    if (module->getFactory_ == nullptr) {
        error = module->path_.string() + " does not export GetPluginFactory";
        return nullptr;
    }
    module->factory_ = module->getFactory_();
    if (module->factory_ == nullptr) {
        error = "GetPluginFactory of " + module->path_.string() + " gave no factory";
        return nullptr;
    }
    return module;
}

Vst3Module::~Vst3Module()
{
    releaseFactory();
    if (entered_) {
        if (auto exit = reinterpret_cast<ExitFunction>(symbol(kExitName)))
            exit();
    }
    if (handle_ != nullptr)
        closeBinary(handle_);
}

void Vst3Module::releaseFactory()
{
    if (factory_ != nullptr) {
        factory_->release();
        factory_ = nullptr;
    }
}

void* Vst3Module::symbol(const char* name) const
{
    return handle_ != nullptr ? findSymbol(handle_, name) : nullptr;
}

} // namespace vst3host
