#include "Library.h"

#include "WideText.h"

#include <dlfcn.h>

#include <filesystem>

HMODULE LoadLibraryW(LPCWSTR path) {
    if (path == nullptr) {
        return nullptr;
    }
    const std::string file = Utf16ToUtf8(path);
    if (!std::filesystem::path(file).is_absolute()) {
        return nullptr;
    }
    return static_cast<HMODULE>(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

HMODULE LoadLibrary(LPCWSTR path) {
    return LoadLibraryW(path);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) {
    return module != nullptr && dlclose(module) == 0 ? TRUE : FALSE;
}
