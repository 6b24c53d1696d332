// Dara's one store of pictures and fish paths: the data folder and the two resource modules, every
// scene texture loaded in one fixed order on the loader thread (with the progress the loading bar
// shows), the path file read forward and reversed, and values several parts share.
#pragma once

#include "CDaraPath.h"
#include "CGlTexture.h"
#include "CPopupBox.h"
#include "classlib/CWnd.h"
#include "classlib/DisplaySettings.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dara {

// What the loader thread is given.
struct LoaderParameters {
    CGlDevice* device = nullptr;
    CWnd* view = nullptr;
};

// A name of the load table with its kind: 0 x 0 a single image, else a sheet of columns x rows.
struct TextureLoadName {
    std::u16string name;
    int columns = 0;
    int rows = 0;
};

// One row of the load table: its names (a "%d" in a name makes a family loaded 1..count, the names of
// a row interleaved by number), type, module and format.
struct TextureLoadRow {
    std::vector<TextureLoadName> names;
    const char16_t* type;
    bool propModule;
    int count;
    int format;
};

// One texture load, in load order.
struct TextureLoadStep {
    std::u16string name;
    const char16_t* type;
    bool propModule;
    int columns;
    int rows;
    int format;
    int background; // 0..2 for the backgrounds' slots, -1 otherwise
};

// A glyph-strip text drawn cut short at one place, with the tip box that shows it whole.
struct ClippedTextEntry {
    CGlTexture* texture = nullptr;
    CString charset;
    CString fullText;
    CRect rect;
    std::unique_ptr<CNumberTip> tip;
    BYTE drawn = 0;
};

class CGlTextureStore {
public:
    static constexpr int StartProgress = 1780;
    static constexpr int LoadTotal = 14260;
    static constexpr int BackgroundStep = 120;
    static constexpr int TextureStep = 40;

    // Reads the display mode, works out the folders and module paths, and reads the path file.
    CGlTextureStore();
    ~CGlTextureStore();
    CGlTextureStore(const CGlTextureStore&) = delete;
    CGlTextureStore& operator=(const CGlTextureStore&) = delete;

    // Once, until ResetLoadProgress: every texture of the load table, in order.
    void LoadAllTextures(LoaderParameters* parameters);
    void ResetLoadProgress();
    int GetLoadProgress() const { return m_loadProgress.load(std::memory_order_relaxed); }
    void SetLoadProgress(int progress) { m_loadProgress.store(progress, std::memory_order_relaxed); }
    int GetLoadTotal() const { return m_loadTotal; }
    bool IsLoaded() const { return m_loaded != 0; }

    const CString& GetDataFolder() const { return m_dataFolder; }
    LPCWSTR GetMainModulePath() const { return m_mainModulePath; }
    LPCWSTR GetPropModulePath() const { return m_propModulePath; }

    // The main module's texture of that name (a family member by its full name, "WATCH_3"); null for a
    // name not in the load table.
    CGlTexture* GetTexture(LPCWSTR name);
    // The prop module's.
    CGlTexture* GetPropTexture(LPCWSTR name);
    // Backgrounds 0..2: "GAME_BACK_03", "GAME_BACK_02", "GAME_BACK_01".
    CGlTexture* GetBackground(int index);

    // Path set 0 is the forward list, any other the reversed one.
    const std::vector<CDaraPath>& GetPaths(int set) const {
        return set == 0 ? m_forwardPaths : m_reversedPaths;
    }

    WCHAR m_rechargeLink[256] = {};
    int m_fullScreen = 0;
    DEVMODE m_savedDisplayMode{};
    CWnd* GetViewWindow() const { return m_viewWindow; }

    // Glyph-strip text: each character's first place in the character set picks its glyph; a
    // character not in the set is skipped without a gap. Alignment 0 left, 1 centred, 2 right.
    static void DrawGlyphString(CGlDevice* device, CGlTexture* texture, LPCWSTR charset, LPCWSTR text, int x,
                                int y, int align, int alpha);
    // A text over maxGlyphs shows maxGlyphs - 2 glyphs and two of the set's last.
    static void DrawGlyphStringScaled(CGlDevice* device, CGlTexture* texture, LPCWSTR charset, LPCWSTR text,
                                      int x, int y, double scale, int align, int alpha, BYTE maxGlyphs);
    // Cut as the scaled form; a cut text keeps a tip entry for its place while it is drawn.
    void DrawGlyphStringClipped(CGlDevice* device, CGlTexture* texture, LPCWSTR charset, LPCWSTR text, int x,
                                int y, int align, int alpha, BYTE maxGlyphs);
    // Once a drawn frame: entries not drawn since the last prune go, with their tip boxes.
    void PruneTextTips();

    // Modal tip boxes through the message dialog, the second with its link button: the pop-up sound
    // when effects are on, no custom cursor while open, then focus to the main window and the view.
    INT_PTR ShowTipBox(LPCWSTR text);
    INT_PTR ShowTipBoxWithLink(LPCWSTR text, LPCWSTR link);
    std::map<std::u16string, ClippedTextEntry>& GetTextTips() { return m_textTips; }

    static const std::vector<TextureLoadRow>& LoadTable();
    // The table's rows expanded: every load in order.
    static const std::vector<TextureLoadStep>& LoadSequence();

private:
    void ReadPathFile();
    CGlTexture& SlotOf(const TextureLoadStep& step);

    int m_loaded = 0;
    std::atomic<int> m_loadProgress{StartProgress};
    int m_loadTotal = LoadTotal;
    CWnd* m_viewWindow = nullptr;
    CString m_dataFolder;
    WCHAR m_mainModulePath[256] = {};
    WCHAR m_propModulePath[256] = {};
    std::vector<CDaraPath> m_forwardPaths;
    std::vector<CDaraPath> m_reversedPaths;
    std::array<CGlTexture, 3> m_backgrounds;
    std::map<std::u16string, CGlTexture> m_mainTextures;
    std::map<std::u16string, CGlTexture> m_propTextures;
    std::map<std::u16string, ClippedTextEntry> m_textTips;
};

// The store, made on the first call.
CGlTextureStore* GetTextureStore();
// The store when one exists, else null; never makes one (for teardown paths).
CGlTextureStore* FindTextureStore();
// The engine's destructor frees it.
void DeleteTextureStore();

} // namespace Dara
