/*
 * Turns the load table into one flat list of steps that first creates the picture slots and later
 * fills them. The constructor makes an empty slot for every named step and reads the path file;
 * LoadAllTextures then walks the same list, loads each picture into its slot and advances a
 * progress count. The lookups hand out pointers into the store, so they can return a picture that
 * isn't loaded yet, and those pointers end with DeleteTextureStore.
 */
#include "CGlTextureStore.h"

#include "DaraFolders.h"
#include "GlSceneState.h"
#include "classlib/CFile.h"
#include "classlib/CWinApp.h"
#include "classlib/Library.h"
#include "classlib/MessageBox.h"
#include "classlib/WideText.h"

#include <memory>

namespace Dara {

namespace {

CGlTextureStore* g_store = nullptr;

// Replaces the first %d only, without padding: "a%d" with 12 gives "a12".
std::u16string Numbered(const std::u16string& pattern, int number) {
    const auto at = pattern.find(u"%d");
    if (at == std::u16string::npos) {
        return pattern;
    }
    const std::string digits = std::to_string(number);
    return pattern.substr(0, at) + std::u16string(digits.begin(), digits.end()) + pattern.substr(at + 2);
}

} // namespace

// Built on the first call and shared afterwards. A count of 0 gives one step per name, as written;
// a count of 2 with names a%d and b%d gives a1, b1, a2, b2. Rows of format 3 number their steps
// from 0 as backgrounds, and other rows get -1.
const std::vector<TextureLoadStep>& CGlTextureStore::LoadSequence() {
    static const std::vector<TextureLoadStep> sequence = [] {
        std::vector<TextureLoadStep> steps;
        for (const auto& row : LoadTable()) {
            const bool backgrounds = row.format == 3;
            const int count = row.count == 0 ? 1 : row.count;
            int background = 0;
            for (int number = 1; number <= count; ++number) {
                for (const auto& name : row.names) {
                    steps.push_back(TextureLoadStep{row.count == 0 ? name.name : Numbered(name.name, number),
                                                    row.type, row.propModule, name.columns, name.rows,
                                                    row.format, backgrounds ? background++ : -1});
                }
            }
        }
        return steps;
    }();
    return sequence;
}

CGlTextureStore::CGlTextureStore() {
    // EnumDisplaySettings needs dmSize filled in before the call.
    m_savedDisplayMode.dmSize = sizeof m_savedDisplayMode;
    EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &m_savedDisplayMode);
    m_dataFolder = GetProgramBaseFolder();
    swprintf(m_mainModulePath, 256, u"%s\\%s", static_cast<LPCWSTR>(m_dataFolder), u"DaraResources.dat");
    swprintf(m_propModulePath, 256, u"%s\\%s", static_cast<LPCWSTR>(m_dataFolder), u"DaraPropResources.dat");
    // Every slot exists before the loader thread runs, so loading only fills them.
    for (const auto& step : LoadSequence()) {
        if (step.background < 0) {
            (step.propModule ? m_propTextures : m_mainTextures).try_emplace(step.name);
        }
    }
    ReadPathFile();
}

CGlTextureStore::~CGlTextureStore() = default;

void CGlTextureStore::ReadPathFile() {
    CString path;
    path.Format(u"%s\\Quillmarsh.pat", static_cast<LPCWSTR>(m_dataFolder));
    CFile file;
    // For reading only: an install the player may not write to still reads its paths.
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        AfxMessageBox(u"文件002读取失败！", MB_OK);
        return;
    }
    std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
    const UINT read = file.Read(text.data(), static_cast<UINT>(text.size()));
    // Cuts the text to the bytes really read, so a short read leaves no trailing zeros for the
    // parser.
    text.resize(read);
    file.Close();
    if (ParsePathFile(text, m_forwardPaths) == PathFileResult::ParseError) {
        AfxMessageBox(u"文件解析错误！", MB_OK);
        if (CWnd* main = AfxGetMainWnd()) {
            main->PostMessage(WM_CLOSE, 0, 0);
        }
        return;
    }
    m_reversedPaths = ReversePaths(m_forwardPaths);
}

void CGlTextureStore::ResetLoadProgress() {
    SetLoadProgress(StartProgress);
    // Clearing the flag lets LoadAllTextures run again.
    m_loaded = 0;
}

CGlTexture& CGlTextureStore::SlotOf(const TextureLoadStep& step) {
    if (step.background >= 0) {
        return m_backgrounds[static_cast<std::size_t>(step.background)];
    }
    // The constructor made a slot for every named step of this same list, so find always hits.
    return (step.propModule ? m_propTextures : m_mainTextures).find(step.name)->second;
}

void CGlTextureStore::LoadAllTextures(LoaderParameters* parameters) {
    if (m_loaded != 0 || parameters == nullptr) {
        return;
    }
    // Set before the work, so it marks loading as started, not finished, and a repeated call
    // returns at once.
    m_loaded = 1;
    m_viewWindow = parameters->view;
    // GetModuleHandle only finds a module already in the process, so both resource modules must be
    // loaded beforehand.
    HMODULE mainModule = GetModuleHandle(m_mainModulePath);
    for (const auto& step : LoadSequence()) {
        HMODULE module = step.propModule ? GetModuleHandle(m_propModulePath) : mainModule;
        CGlTexture& texture = SlotOf(step);
        if (step.columns == 0) {
            texture.LoadImageResource(parameters->device, module, step.name.c_str(), step.type, step.format);
        } else {
            texture.LoadSheetResource(parameters->device, module, step.name.c_str(), step.type, step.format,
                                      step.columns, step.rows);
        }
        if (step.background < 0) {
            m_loadProgress.fetch_add(TextureStep, std::memory_order_relaxed);
        } else if (step.background == 2) {
            // Backgrounds 0 and 1 add nothing; the whole set counts once, after number 2. Relaxed
            // order covers the count alone: reading it doesn't guarantee that another thread sees
            // the loaded pictures.
            m_loadProgress.fetch_add(BackgroundStep, std::memory_order_relaxed);
        }
    }
}

// A null name is looked up as an empty one, and an unknown name gives null.
CGlTexture* CGlTextureStore::GetTexture(LPCWSTR name) {
    const auto found = m_mainTextures.find(name != nullptr ? std::u16string(name) : std::u16string());
    return found == m_mainTextures.end() ? nullptr : &found->second;
}

CGlTexture* CGlTextureStore::GetPropTexture(LPCWSTR name) {
    const auto found = m_propTextures.find(name != nullptr ? std::u16string(name) : std::u16string());
    return found == m_propTextures.end() ? nullptr : &found->second;
}

CGlTexture* CGlTextureStore::GetBackground(int index) {
    return index >= 0 && index < 3 ? &m_backgrounds[static_cast<std::size_t>(index)] : nullptr;
}

CGlTextureStore* GetTextureStore() {
    if (g_store == nullptr) {
        g_store = new CGlTextureStore();
    }
    return g_store;
}

// Unlike GetTextureStore, this never creates the store, so the result may be null.
CGlTextureStore* FindTextureStore() {
    return g_store;
}

void DeleteTextureStore() {
    // The custom cursor shows one of the store's pictures.
    GetCustomCursor().texture = nullptr;
    // Deleting a null store does nothing, and a later GetTextureStore builds a new one with its
    // pictures not yet loaded.
    delete g_store;
    g_store = nullptr;
}

} // namespace Dara
