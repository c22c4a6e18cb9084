/*
 * Opens a module's binary with the platform's loader and looks up its exports. An object holds at
 * most one library, and a null `handle_` means closed; pointers obtained from symbol() must not be
 * used after close().
 */
#include "SharedLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <system_error>

namespace hostcommon {

SharedLibrary::~SharedLibrary()
{
    close();
}

bool SharedLibrary::openModule(const std::filesystem::path& binary, const char* kind, std::string& error)
{
    // Closing first means that a failed open leaves no earlier library behind under the new path.
    close();
    std::error_code ec;
    path_ = std::filesystem::absolute(binary, ec);
    if (!std::filesystem::is_regular_file(path_, ec)) {
        error = std::string("no ") + kind + " module at " + path_.string();
        return false;
    }
#if defined(_WIN32)
    HMODULE module = LoadLibraryW(path_.wstring().c_str());
    if (module == nullptr)
        error = "cannot load " + path_.string() + ": Windows error " + std::to_string(GetLastError());
    handle_ = reinterpret_cast<void*>(module);
#else
    handle_ = dlopen(path_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* reason = dlerror();
        error = "cannot load " + path_.string() + ": " + (reason != nullptr ? reason : "unknown reason");
    }
#endif
    return handle_ != nullptr;
}

void SharedLibrary::close()
{
    if (handle_ == nullptr)
        return;
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const
{
    if (handle_ == nullptr)
        return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

std::filesystem::path bundleBinary(const std::filesystem::path& bundle, const char* archFolder,
                                   const char* binaryExtension)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(bundle, ec))
        return bundle;
    auto name = bundle.filename();
    // A trailing slash leaves the filename empty: for "Name.ext/" the parent path "Name.ext"
    // supplies it.
    if (name.empty())
        name = bundle.parent_path().filename();
    return bundle / "Contents" / archFolder / name.replace_extension(binaryExtension);
}

} // namespace hostcommon
