#include "ModuleResource.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "ModuleResourceTable.h"
#endif

#if defined(_WIN32)

ModuleResource FindModuleResource(void* module, const char* type, int id)
{
    // A null module would search the host's executable; an ID outside 16 bits is no integer resource name
    // and would be read as a string pointer.
    if (module == nullptr || type == nullptr || id <= 0 || id > 0xFFFF)
        return {};
    const auto instance = static_cast<HMODULE>(module);
    HRSRC found = FindResourceExA(instance, type, MAKEINTRESOURCEA(id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return {};
    return {data, static_cast<size_t>(SizeofResource(instance, found))};
}

#else

namespace {

// Type names compare as Windows compares them: ASCII letters without regard to case.
bool SameTypeName(const char* a, const char* b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (upper(*a) != upper(*b))
            return false;
    }
    return *a == *b;
}

} // namespace

ModuleResource FindModuleResource(void* module, const char* type, int id)
{
    if (module == nullptr || type == nullptr)
        return {};
    for (size_t i = 0; i < gModuleResourceTable.count; ++i) {
        const ModuleResourceEntry& entry = gModuleResourceTable.entries[i];
        if (entry.id == id && SameTypeName(entry.type, type))
            return {entry.data, entry.size};
    }
    return {};
}

#endif
