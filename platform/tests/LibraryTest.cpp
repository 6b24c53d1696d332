// Shared objects loaded by absolute path only; entries found by name; each handle freed once.
#include "classlib/Library.h"
#include "TestFolder.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Widens byte by byte, which gives the right text for ASCII paths only.
std::u16string Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// The absolute path of the Qt core library the test already has loaded.
std::string QtCorePath() {
    Dl_info info{};
    // Unlike many POSIX calls, dladdr returns zero on failure. The empty path then stops the
    // loading test at its first check.
    if (dladdr(reinterpret_cast<void*>(&qVersion), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

TEST(LibraryTest, LoadsByAbsolutePathAndFindsEntriesByName) {
    const std::string path = QtCorePath();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(path.front(), '/');
    const std::u16string wide = Wide(path);
    HMODULE module = LoadLibrary(wide.c_str());
    ASSERT_NE(module, nullptr);
    // The library is loaded already, so the loader hands back the same copy and the address equals
    // the one linked into the test.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "qVersion")),
              reinterpret_cast<void*>(&qVersion));
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntryAnywhere"), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    // Gives back only the reference taken by this load; the test's own use keeps the library in
    // memory.
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryTest, RefusesBareAndRelativeNamesThatTheLoaderWouldSearchFor) {
    const std::string path = QtCorePath();
    const std::string bare = path.substr(path.rfind('/') + 1);
    // The system loader could find the bare name among the libraries already loaded, so a null
    // here shows that the name itself was refused.
    for (const std::string& name : {bare, "./" + bare, std::string("lib/") + bare, std::string()}) {
        const std::u16string wide = Wide(name);
        EXPECT_EQ(LoadLibraryW(wide.c_str()), nullptr) << name;
    }
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST(LibraryTest, MissingOrBrokenFilesLoadNothing) {
    TestFolder folder;
    const auto broken = folder.Path() / "Broken.dll";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(broken) << "not a shared object";
    for (const auto& file : {folder.Path() / "Missing.dll", broken}) {
        const std::u16string wide = Wide(file.string());
        EXPECT_EQ(LoadLibrary(wide.c_str()), nullptr) << file;
    }
    // Null handles, such as a failed load returns, are turned down by both calls.
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetProcAddress(nullptr, "qVersion"), nullptr);
}

} // namespace
