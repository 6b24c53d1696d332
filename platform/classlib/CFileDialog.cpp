/*
 * Runs the choice of a file as a modal loop and turns the answer into one absolute path, from
 * which the name, extension, title and folder are cut on demand. DoModal describes the request in
 * a ModalLoop, hands ModalScript::Run a default answer and a function that shows a QFileDialog,
 * and then reads the outcome back from the loop. m_path is written only there, so the getters
 * describe the latest DoModal.
 */
#include "CFileDialog.h"

#include "ModalScript.h"
#include "QtText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent, DWORD, BOOL)
    : m_open(openFileDialog != FALSE), m_defaultExtension(defaultExtension), m_fileName(fileName),
      m_flags(flags), m_filter(filter) {
    m_pParentWnd = parent;
}

CString CFileDialog::QtFilterOf(LPCWSTR filter) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    // Parts are taken in pairs of description and patterns. "Text|*.txt|Images|*.png;*.bmp||"
    // splits into six parts; the empty description at index 4 ends the loop, and the result is
    // "Text (*.txt);;Images (*.png *.bmp)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        // A description that already shows its patterns, such as "Text (*.txt)", is kept so that
        // they do not appear twice.
        filters.push_back(parts[i].contains(patterns) ? parts[i]
                                                      : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return FromQString(filters.join(u";;"));
}

CString CFileDialog::StartFolder() const {
    const CString initial(m_ofn.lpstrInitialDir);
    return initial.IsEmpty() ? FromQString(QDir::toNativeSeparators(QDir::currentPath())) : initial;
}

CString CFileDialog::WithDefaultExtension(const CString& path, const CString& folder) const {
    const QFileInfo file(QDir(QDir::fromNativeSeparators(ToQString(folder))), ToQString(path));
    QString absolute = file.absoluteFilePath();
    // Only the last part of the path is tested, so a dot in a folder name does not count. With the
    // default "dat", "map" becomes "map.dat" while "map.old" stays as it is.
    if (!m_defaultExtension.IsEmpty() && !file.fileName().contains(u'.')) {
        absolute += u'.' + ToQString(m_defaultExtension);
    }
    return FromQString(QDir::toNativeSeparators(absolute));
}

INT_PTR CFileDialog::DoModal() {
    ModalLoop loop;
    loop.kind = ModalKind::FileDialog;
    loop.caption = m_open ? u"打开" : u"另存为";
    loop.text = m_fileName;
    loop.type = m_flags;
    loop.openFile = m_open;
    loop.filter = m_filter;
    loop.defaultExtension = m_defaultExtension;
    // Kept in the loop because the same folder is needed again after the run, to resolve a
    // relative choice.
    loop.folder = StartFolder();
    const auto answerDefault = [&loop] { loop.End(IDCANCEL); };
    const auto interactive = [this, &loop] {
        QFileDialog dialog(m_pParentWnd != nullptr ? m_pParentWnd->Widget() : nullptr,
                           ToQString(loop.caption), QDir::fromNativeSeparators(ToQString(loop.folder)),
                           ToQString(QtFilterOf(m_filter)));
        dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The Qt option is the negative of the flag: without OFN_OVERWRITEPROMPT the question is
        // switched off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (m_flags & OFN_OVERWRITEPROMPT) == 0);
        dialog.setDefaultSuffix(ToQString(m_defaultExtension));
        dialog.selectFile(ToQString(m_fileName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            loop.Choose(FromQString(dialog.selectedFiles().first()));
        } else {
            loop.End(IDCANCEL);
        }
    };
    ModalScript::Run(loop, answerDefault, interactive);
    // IDOK with an empty path counts as cancelled. Cancelling also empties m_path, so a path from
    // an earlier run does not linger.
    const bool chosen = loop.Result() == IDOK && !loop.ChosenPath().IsEmpty();
    m_path = chosen ? WithDefaultExtension(loop.ChosenPath(), loop.folder) : CString();
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    return FromQString(QFileInfo(ToQString(m_path)).fileName());
}

CString CFileDialog::GetFileExt() const {
    return FromQString(QFileInfo(ToQString(m_path)).suffix());
}

// Cuts at the last dot, to match GetFileExt: "a.tar.gz" has the title "a.tar" and the extension
// "gz".
CString CFileDialog::GetFileTitle() const {
    return FromQString(QFileInfo(ToQString(m_path)).completeBaseName());
}

CString CFileDialog::GetFolderPath() const {
    return FromQString(QDir::toNativeSeparators(QFileInfo(ToQString(m_path)).absolutePath()));
}
