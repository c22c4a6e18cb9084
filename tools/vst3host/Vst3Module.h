#pragma once
// Loading a VST 3 bundle the way hosts do.

#include "hostcommon/SharedLibrary.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vst3host {

/// A loaded VST 3 module. Load: open the binary (Linux: dlopen, then ModuleEntry with the handle;
/// Windows: LoadLibraryW, then InitDll), then GetPluginFactory. Unload, in the destructor: release
/// the factory, then ModuleExit / ExitDll, then close the binary.
class Vst3Module {
public:
    using GetFactoryFunction = Steinberg::IPluginFactory*(PLUGIN_API*)();

    /// Loads a bundle folder (Name.vst3/Contents/<arch>/Name.so or .vst3) or a module binary itself.
    /// Answers null and sets `error` when the module cannot be loaded or gives no factory.
    static std::unique_ptr<Vst3Module> load(const std::filesystem::path& bundle, std::string& error);

    /// The binary inside a bundle folder for this platform; any other path is returned unchanged.
    static std::filesystem::path binaryPath(const std::filesystem::path& bundle);

    ~Vst3Module();
    Vst3Module(const Vst3Module&) = delete;
    Vst3Module& operator=(const Vst3Module&) = delete;

    /// The factory obtained at load, holding one reference of this object; null after releaseFactory.
    Steinberg::IPluginFactory* factory() const { return factory_; }
    /// Gives back the reference taken at load (a test can then check that the factory is rebuilt).
    void releaseFactory();
    /// The module's GetPluginFactory export, for callers that manage factory references themselves.
    GetFactoryFunction getFactoryFunction() const { return getFactory_; }
    /// Any other export of the module, or null.
    void* symbol(const char* name) const;
    /// The binary that was loaded.
    const std::filesystem::path& path() const { return library_.path(); }

private:
    Vst3Module() = default;

    hostcommon::SharedLibrary library_;
    GetFactoryFunction getFactory_ = nullptr;
    Steinberg::IPluginFactory* factory_ = nullptr;
    bool entered_ = false;
};

} // namespace vst3host
