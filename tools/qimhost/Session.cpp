/*
 * Shared groundwork for the commands: reporting an error while returning its exit code, loading a
 * bundle together with its effect instance, and moving whole files to and from byte vectors.
 */
#include "Session.h"

#include "Commands.h"
#include "ExitCode.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace qimhost {

int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "qimhost: %s\n", message.c_str());
    return code;
}

int Session::open(const std::string& bundle)
{
    std::string error;
    module = vst3host::Vst3Module::load(bundle, error);
    if (!module)
        return fail(kExitBundleError, error);
    // The instance comes from the loaded module's factory, so the module has to be loaded first
    // and stay loaded as long as the instance lives.
    instance = vst3host::PluginInstance::create(module->factory(), error);
    if (!instance)
        return fail(kExitBundleError, bundle + ": " + error);
    return kExitOk;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Running into the end of the file does not set the bad bit, so an empty file counts as read
    // and leaves the vector empty.
    return !file.bad();
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failed last write still shows in the stream state tested
    // next.
    file.close();
    return static_cast<bool>(file);
}

} // namespace qimhost
