// Where a file dialog starts: the folder a client gives (m_ofn.lpstrInitialDir), else the current
// directory; a relative name chosen is taken from that folder.
#include "QtTestEnvironment.h"

#include "classlib/CFile.h"
#include "classlib/CFileDialog.h"
#include "classlib/ModalScript.h"

namespace {

class FileDialogFolder : public ::testing::Test {
protected:
    // The script is shared state; an answer left unused by a failed test would otherwise be given
    // to the next test's dialog.
    void TearDown() override { ModalScript::Clear(); }

    // Runs the dialog choosing `name`; the folder it started in.
    static CString StartFolderOf(CFileDialog& dialog, LPCWSTR name) {
        CString folder;
        const CString chosen(name);
        // The answer is queued first because DoModal does not return until the dialog is answered.
        // The folder can be captured by reference since this function outlives that call.
        ModalScript::Queue([&folder, chosen](ModalLoop& loop) {
            folder = loop.folder;
            loop.Choose(chosen);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return folder;
    }
    static CString CurrentDirectory() {
        WCHAR buffer[MAX_PATH] = {};
        GetCurrentDirectory(MAX_PATH, buffer);
        return CString(buffer);
    }
};

TEST_F(FileDialogFolder, StartsInTheCurrentDirectoryUnlessGivenAFolder) {
    // A null pointer and an empty string both mean that no folder was given.
    const struct {
        LPCWSTR initial;
        bool current;
    } cases[] = {{nullptr, true}, {u"", true}, {u"/tmp/records", false}};
    for (const auto& c : cases) {
        CFileDialog dialog(FALSE, u"ZGR", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                           u"围棋棋谱文件 （*.ZGR）|*.ZGR||");
        dialog.m_ofn.lpstrInitialDir = c.initial;
        // The chosen name is absolute and lies elsewhere, so the start folder must not alter it;
        // only the default extension is added, turning game into game.ZGR.
        const CString folder = StartFolderOf(dialog, u"/tmp/elsewhere/game");
        EXPECT_EQ(folder, c.current ? CurrentDirectory() : CString(u"/tmp/records"));
        EXPECT_EQ(dialog.GetPathName(), u"/tmp/elsewhere/game.ZGR");
    }
}

TEST_F(FileDialogFolder, ARelativeNameIsTakenFromTheStartFolder) {
    CFileDialog given(TRUE, u"ZGR", nullptr, OFN_HIDEREADONLY, u"围棋棋谱文件 （*.ZGR）|*.ZGR||");
    given.m_ofn.lpstrInitialDir = u"/tmp/records";
    // The result joins the given folder, the name and the default extension.
    StartFolderOf(given, u"game");
    EXPECT_EQ(given.GetPathName(), u"/tmp/records/game.ZGR");

    CFileDialog current(TRUE, u"ZGR", nullptr, OFN_HIDEREADONLY, u"围棋棋谱文件 （*.ZGR）|*.ZGR||");
    // This name already has its extension, which must not be added twice.
    StartFolderOf(current, u"sub/game.ZGR");
    EXPECT_EQ(current.GetPathName(), CurrentDirectory() + u"/sub/game.ZGR");
}

} // namespace
