// The base of a client's table view: a child window of the frame's main window that the frame sizes,
// keeps the users and clocks of each view chair (see CTovrelEngine.h for the view chairs), and offers the
// frame's drawing of clocks, ready marks, avatars and texts.
//
// What the frame draws (centred on the point given unless said otherwise):
//   DrawUserClock   a round alarm clock, 44 x 50, with the seconds in two digits, red in the last five
//   DrawUserReady   a green "准备" badge with a check mark, 64 x 28
//   DrawUserAvatar  a 48 x 48 portrait with its top left corner at the point, coloured by gender
#pragma once

#include "IClientUserItem.h"
#include "classlib/CDC.h"
#include "classlib/CString.h"
#include "classlib/CWnd.h"

#include <concepts>
#include <functional>

class CTovrelEngine;

// How DrawUserDynamicAvatar turns a figure.
enum enUserAvatorDirection : BYTE {
    enAvatorFaceLeft = 0,
    enAvatorFaceRight = 1,
    enAvatorFaceDown = 2,
    enAvatorFaceUp = 3,
};

// A font of the image library draws its own text (CDFontEx): the frame's text helpers hand it the text.
template <class Font>
concept FrameTextFont = requires(Font& font, CDC* dc, LPCWSTR text, RECT* rect, int x, int y) {
    font.DrawTextW(dc, text, rect, COLORREF{}, UINT{});
    font.DrawTextW(dc, text, x, y, COLORREF{}, UINT{});
};

class CTovrelView : public CWnd {
public:
    CTovrelView();
    ~CTovrelView() override;

    // The view of the program.
    static CTovrelView* GetInstance() { return m_pTovrelView; }

    // --- main virtuals, in order ---
    virtual void ResetGameView();
    // The view's size changed: place the controls and fill the point tables.
    virtual void LayoutControls(int width, int height);
    // (0, 0, 0, 0): the whole view.
    virtual void InvalidGameView(int x, int y, int width, int height);
    // A message for the table; the frame shows it in its message area.
    virtual void AddGameTableMessage(LPCWSTR message);
    virtual bool OnEventInsureMessage(WORD sub, void* data, WORD size);

    // --- the view interface ---
    HWND GetGameViewHwnd() const { return GetSafeHwnd(); }
    bool CreateGameViewWnd(CWnd* parent, UINT id);
    // The clocks of every view chair go back to none.
    void SwitchToReadyStatus();
    // Seconds left, 0 for none (and for a view chair outside the table).
    WORD GetUserClock(WORD viewChair) const;
    virtual void SetUserClock(WORD viewChair, WORD seconds);
    IClientUserItem* GetClientUserItem(WORD viewChair) const;
    void SetClientUserItem(WORD viewChair, IClientUserItem* user);

    // To the engine's window.
    LRESULT SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL PostEngineMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // A level by the user's score: "新手" up to "至尊"; GetLevelNum gives its number, 1 for the first.
    LPCWSTR GetLevelDescribe(IClientUserItem* user) const;
    WORD GetLevelNum(IClientUserItem* user) const;

    // --- drawing ---
    void DrawUserClock(CDC* dc, int x, int y, WORD seconds);
    void DrawUserReady(CDC* dc, int x, int y);
    void DrawUserAvatar(CDC* dc, int x, int y, IClientUserItem* user);
    // mode 0: tiled over the view, 1: centred in it. Any picture with GetWidth, GetHeight and
    // BitBlt(HDC, x, y, cx, cy, srcX, srcY, rop) will do.
    template <class Picture> void DrawViewImage(CDC* dc, Picture& picture, BYTE mode);
    // Text in the context's colour with its own font, or with the font given.
    void DrawTextW(CDC* dc, LPCWSTR text, int length, RECT* rect, UINT format, CFont* font = nullptr);
    void TextOutW(CDC* dc, int x, int y, LPCWSTR text, int length, CFont* font = nullptr);
    template <FrameTextFont Font>
    void DrawTextW(CDC* dc, LPCWSTR text, int length, RECT* rect, UINT format, Font* font);
    template <FrameTextFont Font> void TextOutW(CDC* dc, int x, int y, LPCWSTR text, int length, Font* font);
    // Outlined text: the outline colour drawn at the eight neighbouring offsets, then the text colour.
    void DrawTextString(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x, int y);
    void DrawTextString(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, LPRECT rect,
                        UINT format);
    // Gilded corner pieces at the view's four corners.
    void DrawCorner(CDC* dc, int width, int height);

    // --- dynamic avatars: a figure per view chair that cheers, sulks or startles for a while ---
    bool InitDynamicAvatar(DWORD players, UINT frameInterval, LPCWSTR name, WORD frameCount);
    void DrawUserDynamicAvatar(CDC* dc, int x, int y, BYTE gender, WORD viewChair,
                               enUserAvatorDirection direction);
    void SetUserDynamicAvatarBegin(WORD viewChair);
    void SetUserDynamicAvatarWin(WORD viewChair);
    void SetUserDynamicAvatarLose(WORD viewChair);
    void SetUserDynamicAvatarSurprise(WORD viewChair);

    // --- platform layer: the frames of a view that draws on a device of its own (an OpenGL view) ---
    // One frame now (the step and the drawing) with its pixels left in the window, as the view's own frame
    // loop runs it. waitForLoading: first let the work the frame waits for end (an OpenGL view's texture
    // loader; the loader's finishing messages are then delivered). False when the view has no frame of
    // its own to run (as here: a GDI view); the harness's RenderView then paints the window.
    // Under a harness the frames run on request only (FramesOnRequest: a view then arms no frame timer):
    // RenderView calls this with true, AdvanceWithFrames with false after each FrameInterval of time.
    virtual bool RenderFrameNow(bool waitForLoading);
    // True where frames run only on request (a test harness).
    static bool FramesOnRequest();

    // Per view chair, filled by the client in LayoutControls.
    CPoint m_ptClock[MAX_CHAIR];
    CPoint m_ptReady[MAX_CHAIR];
    CPoint m_ptAvatar[MAX_CHAIR];
    CPoint m_ptNickName[MAX_CHAIR];
    CPoint m_ptDynamicAvatar[MAX_CHAIR];

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    // The tiles of a picture over the view (mode 0) or its one centred place (mode 1).
    struct ViewTile {
        int x;
        int y;
        int width;
        int height;
    };
    void ForEachViewTile(int pictureWidth, int pictureHeight, BYTE mode,
                         const std::function<void(const ViewTile&)>& draw) const;

    DECLARE_MESSAGE_MAP()

private:
    // In the order of the frame's figure moods.
    enum class Mood : BYTE { Idle, Begin, Win, Lose, Surprise };
    void SetMood(WORD viewChair, Mood mood);
    static bool IsViewChair(WORD viewChair) { return viewChair < MAX_CHAIR; }
    static CTovrelView* m_pTovrelView;

    WORD m_userClock[MAX_CHAIR]{};
    IClientUserItem* m_users[MAX_CHAIR]{};
    Mood m_mood[MAX_CHAIR]{};
    ULONGLONG m_moodSince[MAX_CHAIR]{};
    DWORD m_dynamicPlayers = 0;
    UINT m_dynamicInterval = 1000;
    WORD m_dynamicFrames = 1;
};

template <class Picture> void CTovrelView::DrawViewImage(CDC* dc, Picture& picture, BYTE mode) {
    if (dc == nullptr) {
        return;
    }
    ForEachViewTile(picture.GetWidth(), picture.GetHeight(), mode, [&](const ViewTile& tile) {
        picture.BitBlt(dc->GetSafeHdc(), tile.x, tile.y, tile.width, tile.height, 0, 0, SRCCOPY);
    });
}

template <FrameTextFont Font>
void CTovrelView::DrawTextW(CDC* dc, LPCWSTR text, int length, RECT* rect, UINT format, Font* font) {
    if (font == nullptr) {
        DrawTextW(dc, text, length, rect, format);
    } else if (dc != nullptr && text != nullptr && rect != nullptr) {
        const CString part = length < 0 ? CString(text) : CString(text, length);
        font->DrawTextW(dc, part, rect, dc->GetTextColor(), format);
    }
}

template <FrameTextFont Font>
void CTovrelView::TextOutW(CDC* dc, int x, int y, LPCWSTR text, int length, Font* font) {
    if (font == nullptr) {
        TextOutW(dc, x, y, text, length);
    } else if (dc != nullptr && text != nullptr) {
        const CString part = length < 0 ? CString(text) : CString(text, length);
        font->DrawTextW(dc, part, x, y, dc->GetTextColor(), dc->GetTextAlign());
    }
}
