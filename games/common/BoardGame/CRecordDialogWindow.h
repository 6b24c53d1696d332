// The window of the board games' record dialog, without the game's types: the background picture, the
// row of buttons, the move list (1006) and the place of the board window (10), the file dialogs and the
// message boxes. CRecordDialogBase (CRecordDialogBase.h) adds the moves, the dialog's own rule model and
// the board window; each client's CRecordDialog completes it.
//
// The client describes its dialog once in a RecordDialogStyle and registers the template made from it:
//
//     const DialogTemplate::Registration recordTemplate(IDD_RECORD, BoardGame::RecordDialogTemplate(style));
#pragma once

#include "BoardGame/RecordFile.h"
#include "classlib/CDialog.h"
#include "classlib/CListBox.h"
#include "classlib/CString.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

#include <vector>

namespace BoardGame {

inline constexpr UINT IDD_RECORD = 176;
inline constexpr UINT IDB_RECORD_BACK = 173;
inline constexpr UINT IDC_RECORD_BOARD = 10;

inline constexpr UINT IDC_RECORD_FIRST = 1000;
inline constexpr UINT IDC_RECORD_LAST = 1001;
inline constexpr UINT IDC_RECORD_NEXT = 1002;
inline constexpr UINT IDC_RECORD_PREVIOUS = 1003;
inline constexpr UINT IDC_RECORD_OPEN = 1004;
inline constexpr UINT IDC_RECORD_CURRENT = 1005;
inline constexpr UINT IDC_RECORD_LIST = 1006;
inline constexpr UINT IDC_RECORD_SAVE = 1007;
inline constexpr UINT IDC_RECORD_COUNT = 1008;

inline constexpr int MaxRecordButtons = 9;

// When UpdateButtons enables a button.
enum class RecordButtonRule {
    Always,     // open, save, take over, close
    AfterFirst, // step > 0: first, previous (and Go's count)
    BeforeLast, // step < n: next, last
};

struct RecordButton {
    UINT id;
    UINT bitmap;
    RecordButtonRule rule;
};

struct RecordDialogStyle {
    LPCWSTR title;                     // "围棋棋谱：", "五子棋棋谱："
    std::vector<RecordButton> buttons; // in row order, at most MaxRecordButtons, IDCANCEL for close
    // The row: all buttons the size bw x bh of the first; with n buttons in a client area cw x ch,
    // gap = (cw - n * bw - gapMargin) / (n + 1), button k at x = 20 + (k + 1) * gap + k * bw,
    // y = ch - bh - bottomMargin.
    int gapMargin;
    int bottomMargin;
    CPoint boardOrigin; // the board window's place
    // The move list at (Bw + listOffset.x, listOffset.y), (cw - Bw - listShrink.cx) x (Bh - listShrink.cy),
    // Bw x Bh being the board window's size.
    CPoint listOffset;
    CSize listShrink;
    WORD version;          // of the files read and written
    LPCWSTR extension;     // the file dialogs' default extension, "ZGR"
    LPCWSTR filter;        // "围棋棋谱文件 （*.ZGR）|*.ZGR||"
    bool savesLoadedMoves; // true: the save writes every loaded move; false: the model's, up to the step
};

// Template 176: 391 x 390 dialog units, the style's buttons and the move list.
DialogTemplate RecordDialogTemplate(const RecordDialogStyle& style);

// A move list line: "黑 [ 4，16 ]" for black (colour 1) on (3, 15); any other colour is white.
CString MoveListLine(BYTE colour, BYTE x, BYTE y);

inline constexpr LPCWSTR RecordSaveFailedText = u"无法创建文件，棋谱保存失败！";

class CRecordDialogWindow : public CDialog {
public:
    explicit CRecordDialogWindow(const RecordDialogStyle& style);
    ~CRecordDialogWindow() override;

    // Creates the window with the parent on the first call (the set-up takes over the running game);
    // then, and on every later call, centres and shows it.
    void Open(CWnd* parent);
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }

    const RecordDialogStyle& Style() const { return m_style; }
    CListBox& MoveListBox() { return m_moveList; }
    // The button of an id (null when the style has none).
    CSkinButton* Button(UINT id);

    // The commands, as the buttons give them.
    virtual void LoadRecordFile();         // 1004: the open file dialog, then OpenRecordFile
    virtual void SaveRecord();             // 1007: the save file dialog, then SaveRecordFile
    virtual void LoadCurrentGame() = 0;    // 1005
    virtual void ShowFirst() = 0;          // 1000
    virtual void ShowPrevious() = 0;       // 1003
    virtual void ShowNext() = 0;           // 1002
    virtual void ShowLast() = 0;           // 1001
    virtual void SelectMove(int line) = 0; // the list's selection change
    // After the file dialog: false when the file was refused (its box shown, the dialog unchanged).
    virtual bool OpenRecordFile(LPCWSTR path) = 0;
    // After the file dialog: false when the file could not be written (its box shown).
    virtual bool SaveRecordFile(LPCWSTR path) = 0;

protected:
    DECLARE_MESSAGE_MAP()
    // Title, size of the background, the board window, the buttons' pictures and places, the list's
    // place, then LoadCurrentGame.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

    // The game's part of the set-up: the board window as a visible child with id IDC_RECORD_BOARD.
    virtual void CreateBoardWindow() = 0;
    virtual CWnd& BoardWindow() = 0;
    virtual CSize BoardPictureSize() const = 0;

    // The list selects line step - 1 (none at step 0); the buttons are enabled by their rules.
    void UpdateButtonsAt(DWORD step, DWORD count);
    // The stop box of a reading or writing error.
    void ShowError(LPCWSTR text);
    // The file dialog of the style: opening or saving, starting in the current directory. False when
    // cancelled.
    bool ChooseFile(bool open, CString& path);

private:
    void LayoutControls();

    RecordDialogStyle m_style;
    CSkinButton m_buttons[MaxRecordButtons];
    CListBox m_moveList;
    CBitImage m_background;
};

} // namespace BoardGame
