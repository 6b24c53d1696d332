/*
 * Keeps a list of the live application objects and gives each its name, its INI profile and its
 * cursor and icon lookups. The constructor appends to the list, the destructor removes, and
 * AfxGetApp and the functions built on it answer from the newest entry. Each profile call opens
 * the settings file anew, so a changed folder counts from the next call on. The public name
 * pointers point into strings held by Private and have to be taken again when those change.
 */
#include "CWinApp.h"

#include "CWnd.h"
#include "Cursor.h"
#include "Icon.h"
#include "MessageQueue.h"
#include "Process.h"
#include "QtText.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

// The program's module handle: an address of ours that nothing dereferences.
HINSTANCE ProgramModule() {
    static const int anchor = 0;
    return reinterpret_cast<HINSTANCE>(const_cast<int*>(&anchor));
}

HINSTANCE g_resourceHandle = nullptr;

// The newest application is the current one; a test's own application stands in front of the program's.
std::vector<CWinApp*>& Applications() {
    // A static inside the function exists as soon as it is first used, so application objects
    // built during static initialisation can register in whatever order the files are initialised.
    static std::vector<CWinApp*> applications;
    return applications;
}

QString& ProfileFolderOverride() {
    static QString folder;
    return folder;
}

// A folder set by SetProfileFolder comes before the environment variable, and that before the
// user's config folder.
QString ProfileFolder() {
    if (!ProfileFolderOverride().isEmpty()) {
        return ProfileFolderOverride();
    }
    const QString fromEnvironment = qEnvironmentVariable("ORVANTA_PROFILE_DIR");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Orvanta"_qs;
}

// QSettings splits keys at the slash: section "View" and entry "Zoom" give "View/Zoom", stored as
// Zoom in the group View.
QString KeyOf(LPCWSTR section, LPCWSTR entry) {
    return ToQString(section) + u'/' + ToQString(entry);
}

} // namespace

struct CWinApp::Private {
    CString appName;
    CString registryKey;
};

CWinApp::CWinApp(LPCWSTR appName) : m_d(std::make_unique<Private>()) {
    m_d->appName = appName != nullptr ? CString(appName) : CString();
    if (m_d->appName.IsEmpty()) {
        // Static construction may come before Qt: take the name from the path the system gives.
        // The application is named after its program without the extension, as on the platform.
        const CString path = GetProgramPath();
        // "/opt/bin/tool.exe" has its last slash at 8, so the name starts at 9 and is "tool.exe".
        // Without a slash, -1 + 1 = 0 takes the whole path.
        CString name = path.Mid(path.ReverseFind(u'/') + 1);
        const int dot = name.ReverseFind(u'.');
        // A dot at position 0 is no extension: ".tool" keeps its full name, while "tool.exe" is
        // cut at 4 to "tool".
        if (dot > 0) {
            name = name.Left(dot);
        }
        m_d->appName = name;
    }
    m_pszAppName = m_d->appName;
    m_hInstance = ProgramModule();
    Applications().push_back(this);
}

CWinApp::~CWinApp() {
    // Removal goes by value, so applications need not be destroyed in reverse order of creation.
    std::erase(Applications(), this);
}

int CWinApp::Run() {
    // Without a main window nothing would end the loop by closing, and without a QApplication
    // there is none to run; both go straight to ExitInstance.
    if (m_pMainWnd != nullptr && QApplication::instance() != nullptr) {
        QApplication::exec();
    }
    return ExitInstance();
}

void CWinApp::SetRegistryKey(LPCWSTR key) {
    m_d->registryKey = key;
    // The assignment above may move the string's storage, so the public pointer is taken after it.
    m_pszRegistryKey = m_d->registryKey;
}

CString CWinApp::ProfilePath() const {
    return FromQString(ProfileFolder() + u'/' + ToQString(m_d->appName) + u".ini"_qs);
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) {
    const QSettings settings(ToQString(ProfilePath()), QSettings::IniFormat);
    bool isNumber = false;
    const int value = settings.value(KeyOf(section, entry)).toInt(&isNumber);
    // A missing or non-numeric entry gives the default. A negative value comes back wrapped: -1 is
    // 4294967295, which a cast to int undoes.
    return static_cast<UINT>(isNumber ? value : defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
    QDir().mkpath(ProfileFolder());
    QSettings settings(ToQString(ProfilePath()), QSettings::IniFormat);
    settings.setValue(KeyOf(section, entry), value);
    // Writes the file now, so that status reports a failure of this very write.
    settings.sync();
    return settings.status() == QSettings::NoError ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) {
    const QSettings settings(ToQString(ProfilePath()), QSettings::IniFormat);
    const QVariant value = settings.value(KeyOf(section, entry));
    // An entry stored as empty text is still valid and is returned as such; the default is only
    // for a missing one.
    return value.isValid() ? FromQString(value.toString()) : CString(defaultValue);
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
    QDir().mkpath(ProfileFolder());
    QSettings settings(ToQString(ProfilePath()), QSettings::IniFormat);
    // A null entry removes the whole section, a null value just the one entry.
    if (entry == nullptr) {
        settings.remove(ToQString(section));
    } else if (value == nullptr) {
        settings.remove(KeyOf(section, entry));
    } else {
        settings.setValue(KeyOf(section, entry), ToQString(value));
    }
    settings.sync();
    return settings.status() == QSettings::NoError ? TRUE : FALSE;
}

HCURSOR CWinApp::LoadCursor(UINT resourceId) const {
    // Cursors come from the application's own module, while LoadIcon asks the resource handle,
    // which AfxSetResourceHandle can redirect. MAKEINTRESOURCE carries the id in a pointer, so it
    // has to fit 16 bits.
    return ::LoadCursor(m_hInstance, MAKEINTRESOURCE(static_cast<WORD>(resourceId)));
}

HCURSOR CWinApp::LoadCursor(LPCWSTR resourceName) const {
    return ::LoadCursor(m_hInstance, resourceName);
}

HCURSOR CWinApp::LoadStandardCursor(LPCWSTR systemName) const {
    return ::LoadCursor(nullptr, systemName);
}

HICON CWinApp::LoadIcon(UINT resourceId) const {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
}

HICON CWinApp::LoadIcon(LPCWSTR resourceName) const {
    return ::LoadIcon(AfxGetResourceHandle(), resourceName);
}

HICON CWinApp::LoadStandardIcon(LPCWSTR systemName) const {
    return ::LoadIcon(nullptr, systemName);
}

void CWinApp::SetProfileFolder(LPCWSTR folder) {
    ProfileFolderOverride() = ToQString(folder);
}

CWinApp* AfxGetApp() {
    return Applications().empty() ? nullptr : Applications().back();
}

CWinThread* AfxGetThread() {
    return AfxGetApp();
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetMainWnd() : nullptr;
}

LPCWSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : u"";
}

HINSTANCE AfxGetInstanceHandle() {
    return ProgramModule();
}

HINSTANCE AfxGetResourceHandle() {
    // Null stands for the program's own module, so AfxSetResourceHandle(nullptr) restores the
    // default.
    return g_resourceHandle != nullptr ? g_resourceHandle : ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE instance) {
    g_resourceHandle = instance;
}
