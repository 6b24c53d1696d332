// The record dialog putting a loaded record of 300 moves on its board and into its move list: every
// move played with its text formed and listed, the buttons updated.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Lomaris;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// 150 moves for each side. The set-up refuses a shorter game and the benchmark reports an error if
// the dialog kept fewer, so a timing always stands for 300 moves.
constexpr int RECORD_MOVES = 300;

// A game of legal moves, each side's move picked from all its legal ones by a fixed sequence.
void MadeUpGame(int length, CDynamicArray<ChessMove>& moves) {
    CRuleLogic logic;
    logic.ResetPosition();
    moves.RemoveAll();
    unsigned seed = 12345;
    BYTE colour = COLOUR_RED;
    while (moves.GetCount() < length) {
        std::vector<ChessMove> legal;
        for (const ChessPiece& piece : logic.GetPieces()) {
            // A captured piece stays in the table with NO_SQUARE for its coordinates, so it must
            // be skipped before they are used as a square.
            if (piece.colour != colour || piece.x == NO_SQUARE) {
                continue;
            }
            for (int x = 0; x < BOARD_FILES; ++x) {
                for (int y = 0; y < BOARD_RANKS; ++y) {
                    const ChessPiece* target = logic.GetPieceAt(x, y);
                    // Own pieces are ruled out as targets here, and so are generals, so that
                    // neither general is ever taken and the game can go on.
                    if ((target != nullptr && (target->colour == colour || target->type == PIECE_GENERAL)) ||
                        !logic.IsMoveValid(&piece, x, y) || logic.IsGeneralExposed(piece.x, piece.y, x, y)) {
                        continue;
                    }
                    legal.push_back({piece.x, piece.y, static_cast<BYTE>(x), static_cast<BYTE>(y)});
                }
            }
        }
        // A side without a legal move ends the game early. It must be caught before the modulo
        // below, which would divide by zero; the caller notices the short list by its count.
        if (legal.empty()) {
            break;
        }
        // Unsigned arithmetic wraps at 2^32, so every run gives the same game. The shift drops the
        // low bits, which repeat after short periods in such a generator. The first step turns
        // 12345 into 3554416254; shifted that is 13884438, and with the opening's 44 legal moves
        // the remainder picks entry 18.
        seed = seed * 1103515245U + 12345U;
        const ChessMove move = legal[(seed >> 8) % legal.size()];
        bool givesCheck = false;
        if (!logic.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, nullptr)) {
            break;
        }
        moves.Add(move);
        colour = colour == COLOUR_RED ? COLOUR_BLACK : COLOUR_RED;
    }
}

class Viewer {
public:
    static Viewer& Instance() {
        static Viewer viewer;
        return viewer;
    }
    CRecordDialog& Dialog() { return harness->EngineAs<CClientEngine>().TableView().m_recordDialog; }
    const CDynamicArray<ChessMove>& Moves() const { return moves; }

private:
    Viewer() {
        // Must come before QApplication, which reads the platform when it is constructed. The last
        // argument 0 keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        harness->Engine()->SendMessage(IDM_OPEN_RECORD, 0, 0);
        MadeUpGame(RECORD_MOVES, moves);
        if (moves.GetCount() != RECORD_MOVES || !Dialog().IsOpen()) {
            throw std::runtime_error("no record of 300 moves to show");
        }
    }

    char name[16] = "Lomaris_bench";
    char* argv[2] = {name, nullptr};
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are members
    // declared before it. Members are destroyed in reverse order: the harness goes before the app
    // it was given, and QApplication after both.
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
    CDynamicArray<ChessMove> moves;
};

void BM_ShowLoadedRecord_300Moves(benchmark::State& state) {
    Viewer& viewer = Viewer::Instance();
    CRecordDialog& dialog = viewer.Dialog();
    for (auto _ : state) {
        dialog.ShowLoadedRecord(viewer.Moves());
        benchmark::ClobberMemory();
    }
    // The dialog leaves out moves it can't play, which would make the timing look better than it
    // is.
    if (dialog.RuleLogic().GetMoves().GetCount() != RECORD_MOVES) {
        state.SkipWithError("moves were left out");
    }
}
BENCHMARK(BM_ShowLoadedRecord_300Moves)->Unit(benchmark::kMicrosecond);

} // namespace
