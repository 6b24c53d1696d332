// The row of eight prop slots at the bottom of the view: counts, tooltips, selecting and using props
// with the mouse, the select/buy box of a right click. Choices reach the engine as WM_USER+1012.
#pragma once

#include "CGlFont.h"
#include "CGlTexture.h"
#include "CPopupBox.h"
#include "CPropShopWindow.h"
#include "classlib/Geometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Dara {

constexpr UINT WM_PROP_CHOSEN = WM_USER + 1012;
constexpr UINT WM_PROP_BUY = WM_USER + 1011;
constexpr int PropKinds = 8;

// The prop of a slot: its use kind (1 at an opponent, 2 on oneself, 3 a cannon mode), pictures and tooltip.
struct PropInfo {
    int useKind;
    const char16_t* slotPicture;
    const char16_t* shopPicture;
    const char16_t* tooltip;
};
const PropInfo& PropInfoOf(int propId);

// Pictures of the prop module (a sheet of frames when frames > 1), each loaded on its first use with a
// device that has its context. Every prop bar holds its own, so each table's view has them in its own
// context.
class CPropPictures {
public:
    CPropPictures() = default;
    // Names made in a context that is no longer current are left to that context's deletion: deleting
    // them here would delete another context's textures of the same names.
    ~CPropPictures();
    CPropPictures(const CPropPictures&) = delete;
    CPropPictures& operator=(const CPropPictures&) = delete;

    CGlTexture* Get(CGlDevice* device, LPCWSTR name, int frames);

private:
    struct Entry {
        CGlTexture texture;
        bool tried = false;
    };

    std::map<std::u16string, Entry> m_entries;
    HGLRC m_context = nullptr;
};

// The picture from the pictures of the prop bar that draws on that device (see
// CPropBar::LoadPropBarTextures); without such a bar, from pictures kept for the program.
CGlTexture* PropPicture(CGlDevice* device, LPCWSTR name, int frames);

class CPropSlot {
public:
    static constexpr int Size = 29;

    CPropSlot(int propId, CGlFont* countFont);
    ~CPropSlot();
    CPropSlot(const CPropSlot&) = delete;
    CPropSlot& operator=(const CPropSlot&) = delete;

    // True when the slot handled the message (a client point).
    bool OnMessage(UINT message, WPARAM wParam, POINT point, HWND window);
    void Draw(CGlDevice* device);
    // The slot picture, or the one given (tests) when set.
    void SetPicture(CGlTexture* picture) { m_picture = picture; }
    // Where the slot picture comes from: its bar's pictures (none: PropPicture).
    void SetPictures(CPropPictures* pictures) { m_pictures = pictures; }

    int m_propId = -1;
    int m_useKind = 0;
    CRect m_rect;
    BYTE m_hover = 0;
    BYTE m_pressed = 0;
    WCHAR m_tooltipText[256] = {};
    int m_count = 0;
    int m_price = 0;
    CPopupBox m_tooltip;

private:
    CGlTexture* Picture(CGlDevice* device);

    CGlFont* m_countFont = nullptr;
    CGlTexture* m_picture = nullptr;
    CPropPictures* m_pictures = nullptr;
};

// The slots in creation order; the selected slot and the slot whose box is open (none: null).
std::vector<CPropSlot*>& PropSlotList();
CPropSlot*& SelectedPropSlot();
CPropSlot*& BoxPropSlot();

class CPropBar {
public:
    CPropBar() = default;
    // Also stops answering PropPicture for its device.
    ~CPropBar();
    CPropBar(const CPropBar&) = delete;
    CPropBar& operator=(const CPropBar&) = delete;

    void CreatePropBar(CGlFont* countFont);
    // The box, mark and cursor pictures of the prop module, on the view's device; the shop window (hidden).
    // From here on PropPicture on that device answers from this bar's pictures.
    void LoadPropBarTextures(CGlDevice* device);
    void LayoutPropBar(int width, int height);
    void SetGold(const std::int64_t* gold) { m_gold = gold; }

    void SetPropCount(int count, int propId);
    void AddPropCount(int delta, int propId);
    int GetPropCount(int propId) const;
    void SetPropPrices(const int prices[PropKinds]);
    int GetPropPrice(int propId) const;

    CPropSlot* GetSelectedProp() const { return SelectedPropSlot(); }
    int GetSelectedPropId() const;
    int GetSelectedPropKind() const;
    int GetPropKind(int propId) const;
    int GetSlotPropId(int slot) const;
    CGlTexture* GetHandCursor();
    CGlTexture* GetPropCursor();

    void SelectProp(int propId);
    bool OnPropBarMouse(const MSG& message);
    void DrawPropBar(CGlDevice* device);
    const CRect& BoxRect(int index) const { return m_box[index == 0 ? 0 : 1]; }

    // Also told when the shop opens for a prop.
    void (*m_openShop)(int propId, int held, int price) = nullptr;
    CPropShopWindow& Shop() { return m_shop; }

private:
    CPropSlot* SlotOf(int propId) const;
    void OpenShop(CPropSlot& slot);
    CGlTexture* PropTexture(LPCWSTR name);

    const std::int64_t* m_gold = nullptr;
    std::array<int, PropKinds> m_counts{};
    std::array<int, PropKinds> m_prices{};
    BYTE m_handPressed = 0;
    POINT m_lastPoint{};
    std::array<CRect, 2> m_box;
    std::array<std::unique_ptr<CPropSlot>, PropKinds> m_slots;
    CPropShopWindow m_shop;
    CPropPictures m_pictures;
    CGlDevice* m_device = nullptr;
};

// Hides every top-level widget whose id is 1000 or more.
bool CloseAllWindows();

} // namespace Dara
