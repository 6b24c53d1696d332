/*
 * Cuts a final ".exe" from the running program's path; only a copy of the ending is lowered for
 * the comparison, so the result keeps its case.
 */
#include "DaraFolders.h"

#include "classlib/Process.h"

namespace Dara {

CString GetProgramBaseFolder() {
    WCHAR path[1024] = {};
    GetModuleFileName(nullptr, path, 1024);
    CString folder(path);
    const int length = folder.GetLength();
    if (length >= 4) {
        CString extension = folder.Right(4);
        extension.MakeLower();
        if (extension == CString(u".exe")) {
            folder = folder.Left(length - 4);
        }
    }
    return folder;
}

} // namespace Dara
