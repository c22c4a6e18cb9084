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

    /// Opens the binary at an absolute path; false and `error` when it cannot be loaded.
    bool open(const std::filesystem::path& path, std::string& error);
    void close();
    /// An export of the library, or null.
    void* symbol(const char* name) const;
    /// The platform's handle (HMODULE or dlopen handle), null when closed.
    void* handle() const { return handle_; }

private:
    void* handle_ = nullptr;
};

/// The binary inside a bundle folder Name.<ext>/Contents/<arch>/Name<binaryExtension>; any other path is
/// returned unchanged.
std::filesystem::path bundleBinary(const std::filesystem::path& bundle, const char* archFolder,
                                   const char* binaryExtension);

} // namespace hostcommon
