/*
 * Chooses the plug-in format from the bundle's path and opens the matching session, so callers
 * work through the common interface alone. Failures to open are reported here, once, and callers
 * just pass the exit code on. The two file helpers move whole state files as raw bytes.
 */
#include "PluginSession.h"

#include "AaxSession.h"
#include "Commands.h"
#include "ExitCode.h"
#include "Vst3Session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qimhost {

namespace {

// An AAX bundle folder, or a binary inside one (Name.aaxplugin/Contents/<arch>/...).
bool isAaxBundle(const std::string& bundle)
{
    // Looks at each component of the path, so "X.aaxplugin/Contents/x64/X" matches at its first
    // part. The comparison is case-sensitive.
    for (const auto& part : std::filesystem::path(bundle))
        if (part.extension() == ".aaxplugin")
            return true;
    return false;
}

} // namespace

int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "qimhost: %s\n", message.c_str());
    return code;
}

std::unique_ptr<PluginSession> PluginSession::open(const std::string& bundle, const Layout& layout, int& code)
{
    std::string error;
    std::unique_ptr<PluginSession> session;
    if (isAaxBundle(bundle))
        session = AaxSession::open(bundle, layout, code, error);
    else
        session = Vst3Session::open(bundle, layout, code, error);
    if (!session)
        fail(code, error);
    return session;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal, so only bad() counts as failure; an empty file
    // succeeds with no bytes.
    return !file.bad();
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested
    // afterwards. A failed open also ends up in that test.
    file.close();
    return static_cast<bool>(file);
}

} // namespace qimhost
