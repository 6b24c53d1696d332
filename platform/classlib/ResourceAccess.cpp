/*
 * Turns resource lookups into handles that stay valid for the program's life. FindResource makes
 * text keys from type and name, searches the module's file or the compiled-in registry, and passes
 * the bytes found to HandleOf. LoadResource passes that handle on, and LockResource and
 * SizeofResource read its span.
 */
#include "ResourceAccess.h"

#include "Library.h"
#include "WideText.h"
#include "resources/ResourceModuleFile.h"
#include "resources/ResourceRegistry.h"

#include <deque>
#include <mutex>
#include <span>
#include <string>

struct HRSRC__ {
    std::span<const std::byte> bytes;
};

namespace {

// MAKEINTRESOURCE(101) gives "101", the same key as the text "101".
std::string KeyText(LPCWSTR text) {
    if (IS_INTRESOURCE(text)) {
        return std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(text)));
    }
    return Utf16ToUtf8(text);
}

// One handle per resource, made on its first lookup and kept for the program's life (a resource module's
// loader thread looks up too).
HRSRC HandleOf(std::span<const std::byte> bytes) {
    static std::mutex lock;
    // A deque keeps its elements in place when it grows at the end, so pointers already handed out
    // stay valid.
    static std::deque<HRSRC__> handles;
    std::lock_guard guard(lock);
    for (HRSRC__& handle : handles) {
        // Compares address and size, not content.
        if (handle.bytes.data() == bytes.data() && handle.bytes.size() == bytes.size()) {
            return &handle;
        }
    }
    return &handles.emplace_back(HRSRC__{bytes});
}

} // namespace

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    // MAKEINTRESOURCE(0) is null too, so number 0 finds nothing.
    if (name == nullptr || type == nullptr) {
        return nullptr;
    }
    const orvanta::resources::ResourceModule* file = ResourceModuleOf(module);
    const auto bytes = file != nullptr ? file->Find(KeyText(type), KeyText(name))
                                       : orvanta::resources::Find(KeyText(type), KeyText(name));
    return bytes.data() == nullptr ? nullptr : HandleOf(bytes);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return FindResource(module, name, type);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource;
}

LPVOID LockResource(HGLOBAL loaded) {
    if (loaded == nullptr) {
        return nullptr;
    }
    return const_cast<std::byte*>(static_cast<HRSRC>(loaded)->bytes.data());
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource == nullptr ? 0 : static_cast<DWORD>(resource->bytes.size());
}
