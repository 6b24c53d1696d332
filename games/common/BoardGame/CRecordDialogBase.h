// The record dialog of the board games over the game's types: the loaded moves, the dialog's own rule
// model and board window, the current step (the number of loaded moves shown), and the loading, saving,
// stepping and take-over that both games share. Each client's CRecordDialog derives from it, gives its
// style and fills in the few hooks below (placing a move, the empty board, reading a file).
//
// Move  has BYTE x, y, colour (1 black, 2 white), and is the record file's item.
// Step  the step counter's type (WORD in Go, BYTE in Gomoku); a record longer than it holds is refused.
// Model the client's rule model: ClearGame(), TakeBackMoves(WORD) -> bool, GetBoard(), GetMoveNumbers(),
//       GetMoves() -> const Move*, GetMoveCount().
// Board the client's board window (a CWnd): ClearBoard(), SetBoard(model.GetBoard(),
//       model.GetMoveNumbers()), AddStone(x, y, colour, number), SetLastMove(x, y) (255, 255: none),
//       PictureSize() -> CSize. It is never given a click mask.
#pragma once

#include "BoardGame/CRecordDialogWindow.h"
#include "CDynamicArray.h"

#include <algorithm>
#include <limits>

namespace BoardGame {

inline constexpr BYTE NoLastMove = 255;

template <class Move, class Step, class Model, class Board>
class CRecordDialogBase : public CRecordDialogWindow {
public:
    using MoveList = CDynamicArray<Move>;

    explicit CRecordDialogBase(const RecordDialogStyle& style) : CRecordDialogWindow(style) {}
    ~CRecordDialogBase() override = default;

    // The running game's model, which LoadCurrentGame copies; set before the window is created.
    void SetGameModel(const Model* model) { m_gameModel = model; }

    void LoadCurrentGame() override;
    void ShowFirst() override;
    void ShowPrevious() override;
    void ShowNext() override;
    void ShowLast() override;
    void SelectMove(int line) override;
    bool OpenRecordFile(LPCWSTR path) override;
    bool SaveRecordFile(LPCWSTR path) override;
    // One line per loaded move.
    void FillMoveList();
    void UpdateButtons() { UpdateButtonsAt(m_step, CountOf(m_moves)); }

    Step CurrentStep() const { return m_step; }
    const MoveList& LoadedMoves() const { return m_moves; }
    const Model& DialogModel() const { return m_model; }
    Board& BoardView() { return m_board; }

protected:
    // Places the move on the dialog's model: its move number, 0 when the model refuses it.
    virtual WORD PlaceMove(const Move& move) = 0;
    // Next: after the stone of the move just placed was added to the board (Go takes its captures off).
    virtual void OnMoveShown(const Move&) {}
    // The board after a file was opened.
    virtual void ShowEmptyBoard() { m_board.ClearBoard(); }
    // The file's moves after the format's checks and the game's own; moves unchanged on an error.
    virtual RecordError ReadRecord(LPCWSTR path, MoveList& moves) = 0;

    void CreateBoardWindow() override {
        m_board.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_RECORD_BOARD);
    }
    CWnd& BoardWindow() override { return m_board; }
    CSize BoardPictureSize() const override { return m_board.PictureSize(); }

    Model& OwnModel() { return m_model; }

private:
    static DWORD CountOf(const MoveList& moves) { return static_cast<DWORD>(moves.GetCount()); }
    static constexpr DWORD MaxSteps = std::numeric_limits<Step>::max();

    const Move& At(DWORD index) const { return m_moves[static_cast<int>(index)]; }
    // Places the loaded moves from the step up to (not including) end; the step follows.
    void PlaceUpTo(DWORD end);
    void ShowBoard(DWORD lastIndexPlusOne);

    Step m_step = 0;
    MoveList m_moves;
    Model m_model;
    const Model* m_gameModel = nullptr;
    Board m_board;
};

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::PlaceUpTo(DWORD end) {
    while (m_step < end && PlaceMove(At(m_step)) != 0) {
        ++m_step;
    }
}

// SetBoard from the model, the last-move mark on the move before `shown` (none at 0).
template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::ShowBoard(DWORD shown) {
    m_board.SetBoard(m_model.GetBoard(), m_model.GetMoveNumbers());
    if (shown == 0) {
        m_board.SetLastMove(NoLastMove, NoLastMove);
    } else {
        m_board.SetLastMove(At(shown - 1).x, At(shown - 1).y);
    }
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::FillMoveList() {
    CListBox& list = MoveListBox();
    if (list.GetSafeHwnd() == nullptr) {
        return;
    }
    list.ResetContent();
    for (DWORD i = 0; i < CountOf(m_moves); ++i) {
        list.AddString(MoveListLine(At(i).colour, At(i).x, At(i).y));
    }
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::ShowFirst() {
    m_step = 0;
    m_model.ClearGame();
    ShowBoard(0);
    UpdateButtons();
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::ShowPrevious() {
    if (m_step == 0 || !m_model.TakeBackMoves(1)) {
        return;
    }
    --m_step;
    ShowBoard(m_step);
    UpdateButtons();
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::ShowNext() {
    if (m_step >= CountOf(m_moves)) {
        return;
    }
    const Move& move = At(m_step);
    const WORD number = PlaceMove(move);
    if (number == 0) {
        return;
    }
    ++m_step;
    m_board.AddStone(move.x, move.y, move.colour, number);
    OnMoveShown(move);
    m_board.SetLastMove(move.x, move.y);
    UpdateButtons();
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::ShowLast() {
    PlaceUpTo(CountOf(m_moves));
    ShowBoard(m_step);
    UpdateButtons();
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::SelectMove(int line) {
    if (line < 0 || static_cast<DWORD>(line) >= CountOf(m_moves) || static_cast<DWORD>(line) + 1 == m_step) {
        return;
    }
    const DWORD target = static_cast<DWORD>(line) + 1;
    if (target < m_step) {
        if (!m_model.TakeBackMoves(static_cast<WORD>(m_step - target))) {
            return;
        }
        m_step = static_cast<Step>(target);
    } else {
        PlaceUpTo(target);
    }
    ShowBoard(m_step);
    UpdateButtons();
}

template <class Move, class Step, class Model, class Board>
void CRecordDialogBase<Move, Step, Model, Board>::LoadCurrentGame() {
    m_moves.RemoveAll();
    if (m_gameModel != nullptr) {
        const DWORD count = std::min<DWORD>(m_gameModel->GetMoveCount(), MaxSteps);
        for (DWORD i = 0; i < count; ++i) {
            m_moves.Add(m_gameModel->GetMoves()[i]);
        }
    }
    m_step = 0;
    m_model.ClearGame();
    FillMoveList();
    if (m_moves.GetCount() == 0) {
        ShowBoard(0);
        UpdateButtons();
        return;
    }
    ShowLast();
}

template <class Move, class Step, class Model, class Board>
bool CRecordDialogBase<Move, Step, Model, Board>::OpenRecordFile(LPCWSTR path) {
    MoveList read;
    RecordError error = ReadRecord(path, read);
    if (error == RecordError::None && CountOf(read) > MaxSteps) {
        error = RecordError::Format;
    }
    if (error != RecordError::None) {
        ShowError(RecordErrorText(error));
        return false;
    }
    m_moves.Copy(read);
    m_step = 0;
    m_model.ClearGame();
    ShowEmptyBoard();
    FillMoveList();
    UpdateButtons();
    return true;
}

template <class Move, class Step, class Model, class Board>
bool CRecordDialogBase<Move, Step, Model, Board>::SaveRecordFile(LPCWSTR path) {
    const bool written = Style().savesLoadedMoves
                             ? WriteRecordFile(path, Style().version, m_moves.GetData(), CountOf(m_moves))
                             : WriteRecordFile(path, Style().version, m_model.GetMoves(),
                                               static_cast<DWORD>(m_model.GetMoveCount()));
    if (!written) {
        ShowError(RecordSaveFailedText);
    }
    return written;
}

} // namespace BoardGame
