#pragma once
// A plug-in module's binary, opened the way hosts open it: dlopen on Linux, LoadLibraryW on Windows.

#include <filesystem>
#include <string>

namespace hostcommon {

/// An open shared library; closed by the destructor.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Opens a plug-in module's binary by its absolute path, so that the loader searches no library path for
    /// a bare name. False and `error` when there is no file there ("no <kind> module at ...") or the loader
    /// refuses it.
    bool openModule(const std::filesystem::path& binary, const char* kind, std::string& error);
    void close();
    /// An export of the library, or null.
    void* symbol(const char* name) const;
    /// The platform's handle (HMODULE or dlopen handle), null when closed.
    void* handle() const { return handle_; }
    /// The absolute path openModule was given, also when it failed.
    const std::filesystem::path& path() const { return path_; }

private:
    void* handle_ = nullptr;
    std::filesystem::path path_;
};

/// The binary inside a bundle folder Name.<ext>/Contents/<arch>/Name<binaryExtension>; any other path is
/// returned unchanged.
std::filesystem::path bundleBinary(const std::filesystem::path& bundle, const char* archFolder,
                                   const char* binaryExtension);

} // namespace hostcommon
