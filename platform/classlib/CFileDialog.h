// File open and save dialogs. The filter is the platform's "desc|*.X|desc2|*.Y;*.Z||"; a chosen name
// without an extension gets the default extension. The dialog starts in m_ofn.lpstrInitialDir, or in the
// process's current directory when that is not set; a relative name chosen is taken from that folder. It is a
// modal loop (ModalScript.h): a test chooses the file by script (ModalScript::QueueFile); unattended with
// nothing queued it is cancelled and logged.
#pragma once

#include "CDialog.h"

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000,
    OFN_ENABLESIZING = 0x00800000,
};

// The part of the platform's file dialog description that a client sets before DoModal.
struct OPENFILENAMEW {
    LPCWSTR lpstrInitialDir = nullptr; // the start folder; null or empty: the current directory
};
using OPENFILENAME = OPENFILENAMEW;

class CFileDialog : public CDialog {
public:
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    // IDOK with a file chosen, else IDCANCEL.
    INT_PTR DoModal() override;

    // The whole path of the file chosen; its name; its extension (without the dot); its name without it.
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    // The filter in the platform's file dialog's form: "desc (*.X);;desc2 (*.Y *.Z)".
    static CString QtFilterOf(LPCWSTR filter);

    OPENFILENAME m_ofn;

private:
    CString StartFolder() const;
    CString WithDefaultExtension(const CString& path, const CString& folder) const;

    bool m_open;
    CString m_defaultExtension;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CString m_path;
};
