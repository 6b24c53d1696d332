// The bet panel of the own turn: four preset raises, add, follow, give up and show hand, the raise box
// with a slider under it, and plus and minus that repeat while held. It is no window: it draws its
// picture and slider thumb into the table view and its buttons and box are the view's children, so their
// commands reach the view.
#pragma once

#include "CNumberEdit.h"
#include "CRepeatButton.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CPngImage.h"

namespace Jorvale {

// Button ids, children of the view.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_PRESET_FIRST = 101; // 101..104: 1..4 cells
inline constexpr UINT IDC_ADD = 105;
inline constexpr UINT IDC_FOLLOW = 106;
inline constexpr UINT IDC_GIVE_UP = 107;
inline constexpr UINT IDC_SHOW_HAND = 108;
inline constexpr UINT IDC_PLUS = 109;
inline constexpr UINT IDC_MINUS = 110;
inline constexpr int PRESET_COUNT = 4;

// Button bitmaps.
inline constexpr UINT IDB_START = 132;
inline constexpr UINT IDB_PRESET = 1019;
inline constexpr UINT IDB_ADD = 186;
inline constexpr UINT IDB_FOLLOW = 187;
inline constexpr UINT IDB_GIVE_UP = 188;
inline constexpr UINT IDB_NOTHING_TO_FOLLOW = 189;
inline constexpr UINT IDB_SHOW_HAND = 190;
inline constexpr UINT IDB_PLUS = 191;
inline constexpr UINT IDB_MINUS = 192;

// SetControlPos flags.
inline constexpr UINT PANEL_CENTRE_X = 0x01;
inline constexpr UINT PANEL_RIGHT = 0x02;
inline constexpr UINT PANEL_CENTRE_Y = 0x04;
inline constexpr UINT PANEL_BOTTOM = 0x08;

class CAddScoreControl {
public:
    CAddScoreControl();
    virtual ~CAddScoreControl() = default;

    void CreateControl(CWnd* parent);
    void SetControlPos(int x, int y, UINT flags);
    void SetCellScore(int cell);
    void ShowControl(bool show);
    void SetScoreRange(INT64 maxScore, INT64 minScore);
    // The box's value, at least the minimum.
    INT64 GetScore() const;
    void IncreaseScore();
    void DecreaseScore();
    CRect GetControlRect() const;
    // The view's messages before translation: drags the slider; true when it used the message.
    bool OnSliderMouse(const MSG* msg);
    void DrawControl(CDC* dc);
    // The add button is enabled and shown (Enter in the box acts as add then).
    bool IsAddEnabled() const;
    // The follow button's picture: IDB_FOLLOW, or IDB_NOTHING_TO_FOLLOW when the own total is matched.
    void SetFollowImage(UINT bitmap);
    UINT FollowImage() const { return m_followImage; }

    void UpdateScoreFromSlider();
    void UpdateSliderFromScore();

    bool IsVisible() const { return m_visible != 0; }
    INT64 MaxScore() const { return m_edit.m_maxScore; }
    INT64 MinScore() const { return m_edit.m_minScore; }
    int ThumbX() const { return m_thumbX; }
    const CRect& SliderRect() const { return m_sliderRect; }

    BYTE m_visible = 0;
    BYTE m_dragging = 0;

    CSkinButton m_btPreset[PRESET_COUNT];
    CSkinButton m_btAdd;
    CSkinButton m_btFollow;
    CSkinButton m_btGiveUp;
    CSkinButton m_btShowHand;
    CRepeatButton m_btPlus;
    CRepeatButton m_btMinus;
    CNumberEdit m_edit;

private:
    INT64 EditValue() const;
    void WriteValue(INT64 value);
    int ClampedThumb() const;
    void RenewPresetCaptions();

    int m_cellScore = 0;
    UINT m_followImage = IDB_FOLLOW;
    int m_thumbX = 0;
    int m_panelX = 0;
    int m_panelY = 0;
    int m_width = 0;
    int m_height = 0;
    CRect m_sliderRect;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    CPngImage m_panelImage;
    CPngImage m_thumbImage;
    CFont m_font;
};

} // namespace Jorvale
