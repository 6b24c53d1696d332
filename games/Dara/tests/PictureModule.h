// Pictures made in a test, packed into a resource module file of the test's own and loaded.
#pragma once

#include "classlib/Library.h"
#include "classlib/WideText.h"
#include "resources/ResourceModuleFile.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Dara {

// Turns images made in a test into encoded bytes, writes them as a resource module file and loads
// that file as a library. TestFolder gives the place on disk and PictureModule holds the loaded
// handle. Declare the folder before the module: objects are destroyed in reverse order, so the
// library is then freed before its file is removed.
inline std::vector<std::uint8_t> EncodePicture(const QImage& image, const char* format = "PNG") {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return {data.begin(), data.end()};
}

// A folder of the running test's own, removed with the object.
class TestFolder {
public:
    // Needs a running test, since current_test_info is null outside one.
    TestFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("dara-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "." + test->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TestFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Makes the parent folders, replaces an existing file, and leaves an empty file when there are no
// bytes.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A module file loaded for the test's life.
class PictureModule {
public:
    PictureModule(const std::filesystem::path& path,
                  const std::vector<orvanta::resources::ModuleEntry>& entries) {
        WriteBytes(path, orvanta::resources::BuildModule(entries));
        const std::u16string wide = Utf8ToUtf16(path.string());
        // A failed load is not reported here: Handle is then null, and the destructor frees
        // nothing.
        m_module = LoadLibrary(wide.c_str());
    }
    ~PictureModule() {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }
    PictureModule(const PictureModule&) = delete;
    PictureModule& operator=(const PictureModule&) = delete;
    HMODULE Handle() const { return m_module; }

private:
    HMODULE m_module = nullptr;
};

} // namespace Dara
