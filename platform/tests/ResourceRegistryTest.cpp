/*
 * Registers a small table of embedded resources and looks them up by type and by name or number,
 * then resolves paths as a client writes them against a folder on disk. The table is registered
 * during static initialisation and stays for the whole run, while the path test builds its own
 * folder tree.
 */
#include "resources/ResourceRegistry.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace orvanta::resources;

namespace {

const unsigned char kStart[] = {'R', 'I', 'F', 'F'};
const unsigned char kCards[] = {1, 2, 3};
const EmbeddedResource kTable[] = {{"WAVE", "GAME_START", kStart, kStart + sizeof kStart},
                                   {"BITMAP", "1003", kCards, kCards + sizeof kCards},
                                   {nullptr, nullptr, nullptr, nullptr}};
const Registration kRegistration(kTable);

fs::path MakeTree(const fs::path& root) {
    fs::create_directories(root / "Corlith" / "Images");
    // The temporary stream closes at the end of this statement, so the file exists in full before
    // a path is resolved.
    std::ofstream(root / "Corlith" / "Images" / "Back.png") << "png";
    return root;
}

} // namespace

TEST(ResourceRegistry, FindsByTypeAndNameWithoutRegardToCase) {
    EXPECT_EQ(Find("WAVE", "GAME_START").size(), 4U);
    EXPECT_EQ(Find("wave", "game_start").size(), 4U);
    // The number form finds the row whose name is the text "1003".
    EXPECT_EQ(Find("BITMAP", 1003U).size(), 3U);
    EXPECT_TRUE(Find("BITMAP", 1004U).empty());
    EXPECT_TRUE(Find("PNG", "GAME_START").empty());
}

TEST(ResourceRegistry, ResolvesClientPathsWithBackslashesAndOtherCase) {
    const TestFolder folder;
    const fs::path root = MakeTree(folder.Path());
    const fs::path file = root / "Corlith" / "Images" / "Back.png";
    struct Case {
        std::u16string path;
        bool found;
    };
    // A path that starts with a separator is refused, and so is one that names a folder; a ".."
    // that stays below the root is followed.
    const Case cases[] = {
        {u"Corlith\\Images\\Back.png", true},
        {u"corlith\\images\\back.PNG", true},
        {u"Corlith/Images/Back.png", true},
        {u"\\Corlith\\Images\\Back.png", false},
        {u"Corlith\\Images\\Front.png", false},
        {u"Corlith\\Images", false},
        {u"Corlith\\Images\\..\\Images\\Back.png", true},
    };
    for (const Case& c : cases) {
        const auto resolved = ResolvePath(root, c.path);
        // Asserted, because `*resolved` is read below when a file is expected.
        ASSERT_EQ(resolved.has_value(), c.found) << std::string(c.path.begin(), c.path.end());
        if (c.found) {
            // Compares the files themselves, so the spelling of the resolved path does not matter.
            EXPECT_TRUE(fs::equivalent(*resolved, file));
        }
    }
}
