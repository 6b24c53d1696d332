/*
 * Manages module handles of three kinds: resource modules kept in a list here, shared objects
 * opened by the system's loader, and two fixed values for the program and the game frame. Loading
 * tries a resource module first and the system's loader second. The other calls tell the kinds
 * apart by comparing with the fixed values and searching the list, and only what remains reaches
 * dlsym or dlclose. One lock guards the list and its reference counts.
 */
#include "Library.h"

#include "Process.h"
#include "WideText.h"
#include "resources/ResourceModuleFile.h"
#include "resources/ResourceRegistry.h"

#include <dlfcn.h>

#include <filesystem>
#include <list>
#include <mutex>

namespace {

// One open resource module. `references` starts at 1 for the load that creates the entry.
struct LoadedModule {
    std::filesystem::path path;
    orvanta::resources::ResourceModule module;
    int references = 1;
};

std::mutex g_modulesLock;
// A handle is the address of its entry, so entries must not move. A list keeps the others in place
// when one is added or removed.
std::list<LoadedModule> g_modules;

HMODULE HandleOf(LoadedModule& loaded) {
    return reinterpret_cast<HMODULE>(&loaded);
}

// Brings different spellings of one file to a single path, so that FindLoaded can compare paths
// directly. If that fails, the path as found is used.
std::optional<std::filesystem::path> ResolveModulePath(LPCWSTR path) {
    const std::string folder = Utf16ToUtf8(static_cast<LPCWSTR>(GetProgramFolder()));
    auto found = orvanta::resources::ResolvePath(folder, path);
    if (!found) {
        return std::nullopt;
    }
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(*found, error);
    return error ? *found : canonical;
}

// The caller must hold g_modulesLock, here and in the overload below.
LoadedModule* FindLoaded(const std::filesystem::path& path) {
    for (auto& loaded : g_modules) {
        if (loaded.path == path) {
            return &loaded;
        }
    }
    return nullptr;
}

LoadedModule* FindLoaded(HMODULE handle) {
    for (auto& loaded : g_modules) {
        if (HandleOf(loaded) == handle) {
            return &loaded;
        }
    }
    return nullptr;
}

// The program's own handle: never a resource module, never a shared object.
HINSTANCE__* const ProgramHandle = reinterpret_cast<HINSTANCE__*>(static_cast<uintptr_t>(0x400000));
// The game frame's module: never a resource module, never a shared object.
HINSTANCE__* const FrameModuleHandle = reinterpret_cast<HINSTANCE__*>(static_cast<uintptr_t>(0x10000000));

bool IsFrameModuleName(LPCWSTR path) {
    const std::u16string_view name(path);
    constexpr std::u16string_view frame = u"tovrel.dll";
    // Equal length is required first, so the loop can index both names. It also rules out a name
    // with a folder in front. Only A to Z are folded to lower case.
    if (name.size() != frame.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c =
            name[i] >= u'A' && name[i] <= u'Z' ? static_cast<char16_t>(name[i] - u'A' + u'a') : name[i];
        if (c != frame[i]) {
            return false;
        }
    }
    return true;
}

HMODULE LoadResourceModule(LPCWSTR path) {
    const auto resolved = ResolveModulePath(path);
    if (!resolved || !orvanta::resources::ResourceModule::HasMagic(*resolved)) {
        return nullptr;
    }
    // Held from the search to the insertion, so two threads that load the same file can't both add
    // an entry.
    std::lock_guard lock(g_modulesLock);
    if (LoadedModule* loaded = FindLoaded(*resolved)) {
        ++loaded->references;
        return HandleOf(*loaded);
    }
    auto module = orvanta::resources::ResourceModule::Open(*resolved);
    if (!module) {
        return nullptr;
    }
    return HandleOf(g_modules.emplace_back(LoadedModule{*resolved, std::move(*module)}));
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
    if (path == nullptr) {
        return nullptr;
    }
    // Comes before the check for an absolute path, because resource modules may be given by
    // relative path.
    if (HMODULE module = LoadResourceModule(path)) {
        return module;
    }
    const std::string file = Utf16ToUtf8(path);
    // A resource container that gets here did not open as a module; it is refused rather than
    // passed to the system's loader.
    if (!std::filesystem::path(file).is_absolute() || orvanta::resources::ResourceModule::HasMagic(file)) {
        return nullptr;
    }
    // RTLD_LOCAL keeps the object's symbols from serving other objects loaded later; they are
    // reached through GetProcAddress.
    return static_cast<HMODULE>(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

HMODULE LoadLibrary(LPCWSTR path) {
    return LoadLibraryW(path);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // None of these handles came from dlopen, so dlsym must not see them.
    if (module == nullptr || name == nullptr || module == ProgramHandle || module == FrameModuleHandle ||
        ResourceModuleOf(module) != nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) {
    // The fixed handles own nothing that could be released.
    if (module == ProgramHandle || module == FrameModuleHandle) {
        return FALSE;
    }
    {
        // The lock ends with this block, before dlclose runs. Unloading can run the object's own
        // cleanup code, which would deadlock if it called back into these functions.
        std::lock_guard lock(g_modulesLock);
        if (LoadedModule* loaded = FindLoaded(module)) {
            if (--loaded->references == 0) {
                // Dropping the last reference destroys the module, and with it whatever
                // ResourceModuleOf returned for this handle.
                g_modules.remove_if([module](LoadedModule& entry) { return HandleOf(entry) == module; });
            }
            return TRUE;
        }
    }
    return module != nullptr && dlclose(module) == 0 ? TRUE : FALSE;
}

HMODULE GetModuleHandleW(LPCWSTR path) {
    if (path == nullptr) {
        return ProgramHandle;
    }
    // Checked before the path is resolved, so no file of that name has to exist.
    if (IsFrameModuleName(path)) {
        return FrameModuleHandle;
    }
    const auto resolved = ResolveModulePath(path);
    if (!resolved) {
        return nullptr;
    }
    std::lock_guard lock(g_modulesLock);
    LoadedModule* loaded = FindLoaded(*resolved);
    // Adds no reference, so the result must not be paired with a FreeLibrary of its own.
    return loaded != nullptr ? HandleOf(*loaded) : nullptr;
}

HMODULE GetModuleHandle(LPCWSTR path) {
    return GetModuleHandleW(path);
}

const orvanta::resources::ResourceModule* ResourceModuleOf(HMODULE module) {
    if (module == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(g_modulesLock);
    LoadedModule* loaded = FindLoaded(module);
    // The lock is released on return; the pointer stays good only while the caller's reference
    // keeps the module loaded.
    return loaded != nullptr ? &loaded->module : nullptr;
}
