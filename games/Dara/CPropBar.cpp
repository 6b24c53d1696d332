/*
 * Runs the prop slots: their pictures, counts, tooltips, clicks and the box a right click opens.
 * OnPropBarMouse passes each message to the slots until one handles it. A clicked slot does not
 * select itself but sends WM_PROP_CHOSEN with its id, or -1 to deselect; SelectProp applies a
 * choice and opens the shop instead when the count is 0. The slot list, the selected slot and the
 * slot with the open box are shared by all bars of the program. CreatePropBar must come before
 * LayoutPropBar, which places only slots that exist.
 */
#include "CPropBar.h"

#include "CAudioManager.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CGlWidget.h"
#include "EngineLink.h"
#include "classlib/CWnd.h"
#include "classlib/Library.h"
#include "gl/Wgl.h"

#include <algorithm>
#include <map>

namespace Dara {
namespace {

constexpr UINT KeyDown = 0x0100;
constexpr UINT MouseMove = 0x0200;
constexpr UINT LeftDown = 0x0201;
constexpr UINT LeftUp = 0x0202;
constexpr UINT RightDown = 0x0204;
constexpr UINT RightUp = 0x0205;
constexpr WPARAM Escape = 27;

// The index is the prop id, so the order matters: GetPropCursor also relies on ids 0 to 2 being
// the props of kinds 1 and 2. The first line of each tooltip becomes the title beside the picture.
const PropInfo Props[PropKinds] = {
    {1, u"T_PROP_ICE_NET", u"T_PROP_ICE_NET_BIG",
     u"冰网  \n快捷键：数字键 "
     u"1\n功能说明：快速冻结对手炮台，\n15秒内不能发射任何炮弹。抢占\n先机，独享盛大鱼宴！"},
    {2, u"T_PROP_BROKEN_ICE", u"T_PROP_BROKEN_ICE_BIG",
     u"破冰器\n快捷键：数字键 "
     u"2\n功能说明：有攻自有防，破冰器\n能快速解除对手的冰网攻击，迅\n速重新投入捕鱼战役。"},
    {1, u"T_PROP_CLOUDY_AGENT", u"T_PROP_CLOUDY_AGENT_BIG",
     u"混蚀剂\n快捷键：数字键 3\n功能说明：可以致使对手海面15\n秒内顿起雾层，茫茫海面，不见\n鱼踪"},
    {3, u"T_PROP_ARMOUR_PIERCING", u"T_PROP_ARMOUR_PIERCING_BIG",
     u"穿透炮\n快捷键：数字键 4\n功能说明：装备后，炮弹可以穿\n越任何阻碍物影响，直射鼠标打\n击终点。"},
    {3, u"T_PROP_EJECTION", u"T_PROP_EJECTION_BIG",
     u"弹射炮\n快捷键：数字键 "
     u"5\n功能说明：装备后，炮弹在没有\n打中鱼的情况下，炮弹打到屏幕\n边缘会有一次反弹射。"},
    {3, u"T_PROP_TRACKING", u"T_PROP_TRACKING_BIG",
     u"追踪炮\n快捷键：数字键 6\n功能说明：装备后，可用鼠标锁\n定鱼，子弹会追踪被锁定的目标鱼。"},
    {3, u"T_PROP_SHOTGUN", u"T_PROP_SHOTGUN_BIG",
     u"散弹炮\n快捷键：数字键 "
     u"7\n功能说明：装备后，可呈扇形同\n射时发射3颗炮弹，覆盖面积广，\n是多区域的攻击捞分利器。"},
    {3, u"T_PROP_ACCELERA", u"T_PROP_ACCELERA_BIG",
     u"加速炮\n快捷键：数字键 8\n功能说明：装备后，提高炮弹的\n运动速度。"},
};

bool EffectsOn() {
    const CGameOptionRecord& options = GetGameOptions();
    // Needs both the sound option and a volume of at least -2999; -3000 already counts as off.
    return options.bDaraAllowSound != 0 && options.nVolumeSound >= -2999;
}

void PlayOpenSound() {
    if (EffectsOn()) {
        GetAudioManager()->PlayEffect(u"/Sound/OPEN_WINDOW.wav");
    }
}

// The prop bars that have loaded their pictures, by the device they draw on.
std::vector<std::pair<const CGlDevice*, CPropPictures*>>& BarPictures() {
    // Holds bare pointers: LoadPropBarTextures adds a bar's pictures and the CPropBar destructor
    // must take them out again.
    static std::vector<std::pair<const CGlDevice*, CPropPictures*>> bars;
    return bars;
}

// For a device that no prop bar draws on.
CPropPictures& ProgramPictures() {
    static CPropPictures pictures;
    return pictures;
}

bool Inside(const CRect& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

CPropPictures::~CPropPictures() {
    // A null context means nothing was loaded. If the context is still current, the entries are
    // left to their own destructors.
    if (m_context == nullptr || wglGetCurrentContext() == m_context) {
        return;
    }
    for (auto& [name, entry] : m_entries) {
        entry.texture.AbandonTextures();
    }
}

CGlTexture* CPropPictures::Get(CGlDevice* device, LPCWSTR name, int frames) {
    Entry& entry = m_entries[std::u16string(name)];
    // Loads once, on the first call with a device that has a context. Calls without one return the
    // still empty texture and leave the entry open for a later load, but a failed load is not
    // repeated. The result is never null, and its address stays valid because map nodes do not
    // move. The frame count matters only on the loading call.
    if (!entry.tried && device != nullptr && device->GetRenderContext() != nullptr) {
        entry.tried = true;
        m_context = device->GetRenderContext();
        HINSTANCE module = GetModuleHandle(GetTextureStore()->GetPropModulePath());
        if (frames > 1) {
            entry.texture.LoadSheetResource(device, module, name, u"PROP", 4, frames, 1);
        } else {
            entry.texture.LoadImageResource(device, module, name, u"PROP", 4);
        }
    }
    return &entry.texture;
}

CGlTexture* PropPicture(CGlDevice* device, LPCWSTR name, int frames) {
    for (const auto& [barDevice, pictures] : BarPictures()) {
        if (barDevice == device) {
            return pictures->Get(device, name, frames);
        }
    }
    return ProgramPictures().Get(device, name, frames);
}

const PropInfo& PropInfoOf(int propId) {
    // Ids outside the table are clamped, so -1 gives prop 0 and 20 gives prop 7.
    return Props[std::clamp(propId, 0, PropKinds - 1)];
}

std::vector<CPropSlot*>& PropSlotList() {
    static std::vector<CPropSlot*> list;
    return list;
}

// Returned by reference so that callers can assign it. There is one for the whole program, so
// selecting in one bar replaces the selection of another.
CPropSlot*& SelectedPropSlot() {
    static CPropSlot* slot = nullptr;
    return slot;
}

CPropSlot*& BoxPropSlot() {
    static CPropSlot* slot = nullptr;
    return slot;
}

CPropSlot::CPropSlot(int propId, CGlFont* countFont) : m_propId(propId), m_countFont(countFont) {
    if (propId >= 0 && propId < PropKinds) {
        m_useKind = Props[propId].useKind;
        const std::u16string_view text(Props[propId].tooltip);
        // Leaves room for the terminator in the 256-character buffer; longer text is cut.
        const std::size_t length = std::min<std::size_t>(text.size(), 255);
        std::copy_n(text.data(), length, m_tooltipText);
        m_tooltipText[length] = 0;
    }
    PropSlotList().push_back(this);
}

// Clears the shared pointers as well as the list entry, since either could otherwise point to a
// destroyed slot.
CPropSlot::~CPropSlot() {
    auto& slots = PropSlotList();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
    if (SelectedPropSlot() == this) {
        SelectedPropSlot() = nullptr;
    }
    if (BoxPropSlot() == this) {
        BoxPropSlot() = nullptr;
    }
}

// A picture given by SetPicture wins, then the bar's own pictures, then PropPicture. The slot
// picture is a sheet of five frames.
CGlTexture* CPropSlot::Picture(CGlDevice* device) {
    if (m_picture != nullptr || m_propId < 0) {
        return m_picture;
    }
    LPCWSTR name = Props[m_propId].slotPicture;
    return m_pictures != nullptr ? m_pictures->Get(device, name, 5) : PropPicture(device, name, 5);
}

bool CPropSlot::OnMessage(UINT message, WPARAM wParam, POINT point, HWND window) {
    if (m_propId < 0) {
        return false;
    }
    if (message == KeyDown) {
        // The selection is shared, so the first slot asked handles Escape, whichever slot is
        // selected. The cursor message makes the window choose its cursor again at once, without
        // waiting for a mouse move.
        if (wParam != Escape || SelectedPropSlot() == nullptr) {
            return false;
        }
        SelectedPropSlot() = nullptr;
        SendEngineMessage(WM_PROP_CHOSEN, static_cast<WPARAM>(-1), 0);
        if (window != nullptr) {
            SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 0);
        }
        return true;
    }
    const bool inside = Inside(m_rect, point);
    if (message == MouseMove) {
        if (!inside) {
            m_tooltip.Hide();
            m_hover = m_pressed = 0;
            return false;
        }
        m_hover = 1;
        // The tooltip stays away while this slot's box is open. It is started only when not
        // already shown, so moving within the slot does not rebuild it. Picture without a device
        // looks the texture up but does not load it; Draw does that.
        if (!m_tooltip.IsShown() && BoxPropSlot() != this) {
            m_tooltip.ShowImageTip(m_tooltipText, m_rect.left + m_rect.Width() / 2, m_rect.top - 5,
                                   0xFFFFFFFF, TipCentreX | TipBottomAtY, Picture(nullptr));
        }
        return true;
    }
    // A press counts only after a move has set m_hover, and not while m_pressed is still set.
    if ((message == LeftDown || message == RightDown) && inside && m_hover != 0 && m_pressed == 0) {
        PlayOpenSound();
        m_pressed = 1;
        if (message == LeftDown) {
            // Clicking the selected slot again sends -1 to deselect it. With a count of 0 it sends
            // its own id instead, for which SelectProp opens the shop.
            const bool deselect = SelectedPropSlot() == this && m_count != 0;
            SendEngineMessage(WM_PROP_CHOSEN,
                              deselect ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(m_propId), 0);
        } else {
            BoxPropSlot() = this;
            m_tooltip.Hide();
        }
        return true;
    }
    // A right release is not listed, so m_pressed outlasts a right click. A second right click on
    // the same slot therefore only clears it, and as OnPropBarMouse has already closed the box,
    // the box stays closed until the next one.
    if (message == LeftDown || message == RightDown || message == LeftUp) {
        m_pressed = 0;
    }
    return false;
}

void CPropSlot::Draw(CGlDevice* device) {
    if (m_propId < 0) {
        return;
    }
    CGlTexture* picture = Picture(device);
    // Selected wins over pressed, and pressed over hovered.
    const int frame = SelectedPropSlot() == this ? 3 : (m_pressed != 0 ? 1 : (m_hover != 0 ? 2 : 0));
    picture->DrawFrameAtUntinted(device, m_rect.left, m_rect.top, frame);
    if (m_count != 0 && m_countFont != nullptr) {
        CString count;
        count.Format(u"%d", m_count);
        DrawOutlinedString(*m_countFont, device, count, m_rect,
                           DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS, 0xFFC8C8C8, 0xFF141414);
    }
}

// Unregisters the pictures before they are destroyed, so PropPicture cannot reach them through a
// dangling pointer.
CPropBar::~CPropBar() {
    auto& bars = BarPictures();
    bars.erase(std::remove_if(bars.begin(), bars.end(),
                              [this](const auto& bar) { return bar.second == &m_pictures; }),
               bars.end());
}

// Copies the stored counts and prices, so values set before the slots exist are not lost. New
// slots have empty rectangles until LayoutPropBar runs.
void CPropBar::CreatePropBar(CGlFont* countFont) {
    for (int i = 0; i < PropKinds; ++i) {
        m_slots[static_cast<std::size_t>(i)] = std::make_unique<CPropSlot>(i, countFont);
        m_slots[static_cast<std::size_t>(i)]->SetPictures(&m_pictures);
        m_slots[static_cast<std::size_t>(i)]->m_count = m_counts[static_cast<std::size_t>(i)];
        m_slots[static_cast<std::size_t>(i)]->m_price = m_prices[static_cast<std::size_t>(i)];
    }
}

void CPropBar::LoadPropBarTextures(CGlDevice* device) {
    // The first device given is kept, so the bar is registered only once even if this is called
    // again.
    if (m_device == nullptr && device != nullptr) {
        m_device = device;
        BarPictures().emplace_back(device, &m_pictures);
    }
    // These must be loaded here because PropTexture asks without a device, which never loads. The
    // cursors come that way, and so does the picture whose height places the box in
    // OnPropBarMouse.
    for (const char16_t* name : {u"T_PROP_SELECT_BOX", u"T_PROP_CANCEL_BOX", u"T_PROP_SELECT",
                                 u"T_PROP_HAND_NORMAL", u"T_PROP_HAND_DOWN", u"T_PROP_HAND_ICE_NET",
                                 u"T_PROP_HAND_BROKEN_ICE", u"T_PROP_HAND_CLOUDY_AGENT"}) {
        m_pictures.Get(device, name, 1);
    }
    if (!m_shop.IsCreated()) {
        CRect none;
        m_shop.Create(&none, 0, CPropShopWindow::WindowId, device, nullptr);
    }
}

void CPropBar::LayoutPropBar(int width, int height) {
    m_shop.SetWindowPos(width / 2 - 215, height / 2 - 168, 0, 0, 1);
    for (int i = 0; i < PropKinds; ++i) {
        if (CPropSlot* slot = m_slots[static_cast<std::size_t>(i)].get()) {
            // In a 1024 x 768 view slot 0 covers x 412 to 441 and slot 7 covers 699 to 728, all
            // with their top at 735.
            slot->m_rect = CRect(412 + 41 * i, height - 33, 412 + 41 * i + CPropSlot::Size,
                                 height - 33 + CPropSlot::Size);
        }
    }
}

CPropSlot* CPropBar::SlotOf(int propId) const {
    for (const auto& slot : m_slots) {
        if (slot && slot->m_propId == propId) {
            return slot.get();
        }
    }
    return nullptr;
}

void CPropBar::SetPropCount(int count, int propId) {
    if (propId < 0 || propId >= PropKinds) {
        return;
    }
    m_counts[static_cast<std::size_t>(propId)] = count;
    if (CPropSlot* slot = SlotOf(propId)) {
        slot->m_count = count;
    }
}

void CPropBar::AddPropCount(int delta, int propId) {
    // The range is checked here too, because m_counts is read before SetPropCount makes its own
    // check.
    if (propId >= 0 && propId < PropKinds) {
        SetPropCount(m_counts[static_cast<std::size_t>(propId)] + delta, propId);
    }
}

int CPropBar::GetPropCount(int propId) const {
    return propId >= 0 && propId < PropKinds ? m_counts[static_cast<std::size_t>(propId)] : 0;
}

void CPropBar::SetPropPrices(const int prices[PropKinds]) {
    for (int i = 0; i < PropKinds; ++i) {
        m_prices[static_cast<std::size_t>(i)] = prices[i];
        if (CPropSlot* slot = SlotOf(i)) {
            slot->m_price = prices[i];
        }
    }
}

int CPropBar::GetPropPrice(int propId) const {
    return propId >= 0 && propId < PropKinds ? m_prices[static_cast<std::size_t>(propId)] : 0;
}

int CPropBar::GetSelectedPropId() const {
    // The selected slot may belong to another bar. No selection gives -1, as 0 is a valid id.
    return SelectedPropSlot() != nullptr ? SelectedPropSlot()->m_propId : -1;
}

int CPropBar::GetSelectedPropKind() const {
    return SelectedPropSlot() != nullptr ? SelectedPropSlot()->m_useKind : 0;
}

int CPropBar::GetPropKind(int propId) const {
    const CPropSlot* slot = SlotOf(propId);
    return slot != nullptr ? slot->m_useKind : 0;
}

int CPropBar::GetSlotPropId(int slot) const {
    return slot >= 0 && slot < PropKinds && m_slots[static_cast<std::size_t>(slot)]
               ? m_slots[static_cast<std::size_t>(slot)]->m_propId
               : -1;
}

CGlTexture* CPropBar::PropTexture(LPCWSTR name) {
    return m_pictures.Get(nullptr, name, 1);
}

CGlTexture* CPropBar::GetHandCursor() {
    const int kind = GetSelectedPropKind();
    // Null without a selection and for the cannon modes of kind 3.
    if (kind != 1 && kind != 2) {
        return nullptr;
    }
    return PropTexture(m_handPressed != 0 ? u"T_PROP_HAND_DOWN" : u"T_PROP_HAND_NORMAL");
}

CGlTexture* CPropBar::GetPropCursor() {
    const int kind = GetSelectedPropKind();
    if (kind != 1 && kind != 2) {
        return nullptr;
    }
    static constexpr const char16_t* Cursors[3] = {u"T_PROP_HAND_ICE_NET", u"T_PROP_HAND_BROKEN_ICE",
                                                   u"T_PROP_HAND_CLOUDY_AGENT"};
    const int propId = GetSelectedPropId();
    return propId >= 0 && propId < 3 ? PropTexture(Cursors[propId]) : nullptr;
}

void CPropBar::OpenShop(CPropSlot& slot) {
    // Runs before Show because it hides all top-level widgets with ids from 1000 up, which would
    // include the shop if its id is in that range.
    CloseAllWindows();
    m_shop.SetProp(m_gold, slot.m_propId, slot.m_count, slot.m_price);
    m_shop.Show(true);
    if (m_openShop != nullptr) {
        m_openShop(slot.m_propId, slot.m_count, slot.m_price);
    }
}

// Clears the old selection first, so an id without a slot, such as -1, simply deselects. A prop
// with a count of 0 opens the shop and stays unselected.
void CPropBar::SelectProp(int propId) {
    SelectedPropSlot() = nullptr;
    BoxPropSlot() = nullptr;
    CPropSlot* slot = SlotOf(propId);
    if (slot == nullptr) {
        return;
    }
    if (slot->m_count != 0) {
        SelectedPropSlot() = slot;
    } else {
        OpenShop(*slot);
    }
}

bool CPropBar::OnPropBarMouse(const MSG& message) {
    const UINT code = message.message;
    // The casts to short keep the sign of points left of or above the client area: 0xFFFF becomes
    // -1, not 65535.
    const POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    // Must come before the box is closed below, and uses the rectangles stored by an earlier
    // message. The upper half chooses the prop, or opens the shop when none is held; the lower
    // half always opens the shop.
    if (code == LeftDown && BoxPropSlot() != nullptr) {
        CPropSlot& box = *BoxPropSlot();
        if (Inside(m_box[1], point) || (Inside(m_box[0], point) && box.m_count == 0)) {
            OpenShop(box);
        } else if (Inside(m_box[0], point) && box.m_count > 0) {
            SendEngineMessage(WM_PROP_CHOSEN, static_cast<WPARAM>(box.m_propId), 0);
        }
    }
    if (code == LeftDown || code == RightDown) {
        BoxPropSlot() = nullptr;
    }
    if (code >= MouseMove && code <= RightUp) {
        m_lastPoint = point;
    }
    bool handled = false;
    // The copy keeps the iteration valid if a handler changes the slot list. OnMessage returns
    // true wherever it sends a message, so the loop ends right after.
    const std::vector<CPropSlot*> slots = PropSlotList();
    for (CPropSlot* slot : slots) {
        if (slot->OnMessage(code, message.wParam, point, message.hwnd)) {
            handled = true;
            break;
        }
    }
    if (CPropSlot* box = BoxPropSlot()) {
        const CGlTexture* selectBox = PropTexture(u"T_PROP_SELECT_BOX");
        // Two 62 x 29 px halves, one above the other. For a slot at (412, 735) and a 60 px high
        // picture, top is 675, so the upper half spans y 670 to 699 and the lower 699 to 728, both
        // from x 427 to 489.
        const int left = box->m_rect.left;
        const int top = box->m_rect.top - (selectBox != nullptr ? selectBox->GetHeight() : 0);
        m_box[0] = CRect(left + 15, top - 5, left + 77, top + 24);
        m_box[1] = CRect(left + 15, top + 24, left + 77, top + 53);
    }
    if (code == LeftDown) {
        m_handPressed = 1;
    } else if (code == LeftUp || code == RightUp) {
        m_handPressed = 0;
    }
    return handled;
}

void CPropBar::DrawPropBar(CGlDevice* device) {
    // Only this bar's slots: another table's slots are in the slot list too.
    for (const auto& slot : m_slots) {
        if (slot) {
            slot->Draw(device);
        }
    }
    CPropSlot* box = BoxPropSlot();
    // Compares pointers, not ids, because another bar has slots with the same ids and its box must
    // not be drawn here.
    if (box == nullptr || SlotOf(box->m_propId) != box) {
        return;
    }
    CGlTexture* frame =
        m_pictures.Get(device, box == SelectedPropSlot() ? u"T_PROP_CANCEL_BOX" : u"T_PROP_SELECT_BOX", 1);
    frame->DrawImageAt(device, m_box[0].left, m_box[0].top);
    CGlTexture* mark = m_pictures.Get(device, u"T_PROP_SELECT", 1);
    if (Inside(m_box[0], m_lastPoint)) {
        mark->DrawImageAt(device, m_box[0].left + 8, m_box[0].top + 7);
    } else if (Inside(m_box[1], m_lastPoint)) {
        mark->DrawImageAt(device, m_box[1].left + 8, m_box[1].top + 3);
    }
}

bool CloseAllWindows() {
    // Walks a copy, so a widget that changes the top-level list while hiding does not disturb the
    // loop. CPopupLayer, with id 998, stays visible.
    const std::vector<CGlWidget*> widgets = GetTopLevelWidgets();
    for (CGlWidget* widget : widgets) {
        if (widget->GetID() >= 1000) {
            widget->Show(false);
        }
    }
    return true;
}

} // namespace Dara
