#pragma once
// Loading an AAX bundle the way hosts do.

#include "AAX_HostInterface.h"
#include "HostCollection.h"
#include "hostcommon/SharedLibrary.h"

#include <filesystem>
#include <memory>
#include <string>

namespace aaxhost {

/// A loaded AAX module with its seven ACF exports. Load: open the binary, find every export, ACFStartup.
/// Unload, in the destructor: ACFShutdown, then close the binary.
class AaxModule {
public:
    /// Loads a bundle folder (Name.aaxplugin/Contents/<arch>/...) or a module binary itself. Null and
    /// `error` when it cannot be loaded, lacks an export or refuses to start.
    static std::unique_ptr<AaxModule> load(const std::filesystem::path& bundle, std::string& error);
    /// The binary inside a bundle folder for this platform; any other path is returned unchanged.
    static std::filesystem::path binaryPath(const std::filesystem::path& bundle);

    ~AaxModule();
    AaxModule(const AaxModule&) = delete;
    AaxModule& operator=(const AaxModule&) = delete;

    /// ACFRegisterPlugin with the collection: the export's result and the definition it handed over.
    int32_t registerPlugin(HostCollection& collection, AAX_IPluginDefinition** definition = nullptr) const;
    /// Registers into `collection` and answers its effect with this identifier; null and `error` when
    /// registration fails or describes no such effect.
    const EffectRecord* describe(HostCollection& collection, const std::string& effectID, std::string& error) const;

    /// The exports as they are, for callers that pass arguments of their own.
    ACFRegisterPluginProc registerPluginExport = nullptr;
    ACFRegisterComponentProc registerComponent = nullptr;
    ACFGetClassFactoryProc getClassFactory = nullptr;
    ACFCanUnloadNowProc canUnloadNow = nullptr;
    ACFGetSDKVersionProc getSDKVersion = nullptr;

    const std::filesystem::path& path() const { return library_.path(); }

private:
    AaxModule() = default;

    hostcommon::SharedLibrary library_;
    ACFStartupProc startup_ = nullptr;
    ACFShutdownProc shutdown_ = nullptr;
    bool started_ = false;
};

} // namespace aaxhost
