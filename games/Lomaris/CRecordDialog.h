// The record viewer: a top-level window of its own (parent the desktop) that opens a record file, lists
// its moves, steps and auto-plays through them on its own small board and saves the loaded record again.
// It never shows the running game.
#pragma once

#include "CChessBoardPainter.h"
#include "CColorListBox.h"
#include "CRecordHeader.h"
#include "CRuleLogic.h"
#include "CShapedDialog.h"
#include "classlib/CToolTipCtrl.h"
#include "pellum/CSkinButton.h"

namespace Lomaris {

inline constexpr UINT IDD_RECORD = 180;
inline constexpr UINT_PTR IDI_AUTO_PLAY = 100;

// Controls of the record dialog.
inline constexpr UINT IDC_RECORD_MINIMISE = 3;
inline constexpr UINT IDC_RECORD_CLOSE = 2;
inline constexpr UINT IDC_RECORD_FIRST = 1020;
inline constexpr UINT IDC_RECORD_PREVIOUS = 1021;
inline constexpr UINT IDC_RECORD_PLAY = 1022;
inline constexpr UINT IDC_RECORD_NEXT = 1023;
inline constexpr UINT IDC_RECORD_LAST = 1024;
inline constexpr UINT IDC_RECORD_OPEN = 1025;
inline constexpr UINT IDC_RECORD_SAVE = 1026;
inline constexpr UINT IDC_RECORD_COMMENT = 1027;
inline constexpr UINT IDC_RECORD_LIST = 1019;

// The file dialogs' filter and extension, the engine's and the record dialog's.
inline constexpr const char16_t* RECORD_FILTER = u"中国象棋棋谱 （*.ZKH）|*.ZKH||";
inline constexpr const char16_t* RECORD_EXTENSION = u"ZKH";

class CRecordDialog : public CShapedDialog {
public:
    CRecordDialog();
    ~CRecordDialog() override = default;

    // Creates the window (parent the desktop) if it has none, shows it and brings it to the front.
    void Open();

    // Puts a loaded record on the board and into the list; moves that cannot be played are left out.
    void ShowLoadedRecord(const CDynamicArray<ChessMove>& moves);
    void ShowStep(WORD step);
    // What the open and save buttons do, with the file already chosen.
    bool OpenRecordFile(LPCWSTR path);
    bool SaveRecordFile(LPCWSTR path);

    WORD ShownStep() const { return m_shownStep; }
    bool Playing() const { return m_moveList.GetSafeHwnd() != nullptr && !m_moveList.IsWindowEnabled(); }
    const CRuleLogic& RuleLogic() const { return m_ruleLogic; }
    const CRecordHeader& Header() const { return m_header; }
    CColorListBox& MoveList() { return m_moveList; }
    CChessBoardPainter& Painter() { return m_painter; }
    CSkinButton& Button(UINT id);
    CToolTipCtrl& ToolTip() { return m_toolTip; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void DrawFace(CDC& dc, int width, int height) override;

private:
    void LayoutControls(int width);
    void UpdateButtons();
    void TogglePlay();
    void StopPlay();
    void ChooseAndOpen();
    void ChooseAndSave();
    void DrawHeader(CDC& dc);

    WORD m_shownStep = 0;
    PieceTable m_replayPieces{};
    SquareTable m_replaySquares{};
    CRuleLogic m_ruleLogic;
    CChessBoardPainter m_painter;
    CColorListBox m_moveList;
    CToolTipCtrl m_toolTip;
    CRecordHeader m_header;
    CSkinButton m_buttons[10];
};

} // namespace Lomaris
