// Ostrel's record dialog: replays ".ZGR" records and the running game on its own model and board
// window, saves every loaded move, and shows or hides the area count of the position shown (1008).
#pragma once

#include "BoardGame/CRecordDialogBase.h"
#include "CGoBoard.h"
#include "CRuleLogic.h"

namespace Ostrel {

inline constexpr UINT IDB_RECORD_PREVIOUS = 166;
inline constexpr UINT IDB_RECORD_CLOSE = 167;
inline constexpr UINT IDB_RECORD_FIRST = 168;
inline constexpr UINT IDB_RECORD_LAST = 169;
inline constexpr UINT IDB_RECORD_NEXT = 170;
inline constexpr UINT IDB_RECORD_OPEN = 171;
inline constexpr UINT IDB_RECORD_CURRENT = 172;
inline constexpr UINT IDB_RECORD_COUNT = 174;
inline constexpr UINT IDB_RECORD_SAVE = 175;

inline constexpr LPCWSTR RECORD_FILTER = u"围棋棋谱文件 （*.ZGR）|*.ZGR||";
inline constexpr LPCWSTR NO_STONE_TO_COUNT = u"棋盘上没有棋子，“点目”操作不成功";

const BoardGame::RecordDialogStyle& RecordDialogStyle();

class CRecordDialog : public BoardGame::CRecordDialogBase<GoMove, WORD, CRuleLogic, CGoBoard> {
public:
    CRecordDialog();
    ~CRecordDialog() override = default;

    // 1008: hides the count map when shown, else counts the position shown.
    void ToggleCountMap();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    WORD PlaceMove(const GoMove& move) override;
    void OnMoveShown(const GoMove& move) override;
    void ShowEmptyBoard() override;
    BoardGame::RecordError ReadRecord(LPCWSTR path, MoveList& moves) override;

private:
    BYTE m_captured[PointCount][2]{};
    WORD m_capturedCount = 0;
};

} // namespace Ostrel
