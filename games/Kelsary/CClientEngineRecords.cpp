// The server's records and the status restores. Each handler checks its whole record before it
// changes anything.
#include "CClientEngine.h"

#include "SaturatingMath.h"

#include <algorithm>
#include <cstring>

namespace Kelsary {

// A zero byte stands for a tile the receiver may not see, so it passes here. A count of 0 passes
// as well.
bool CClientEngine::AreTilesOrHidden(const BYTE tiles[], int count) {
    return std::all_of(tiles, tiles + count, [](BYTE tile) { return tile == 0 || IsWallTile(tile); });
}

bool CClientEngine::AreWallTiles(const BYTE tiles[], int count) {
    return std::all_of(tiles, tiles + count, [](BYTE tile) { return IsWallTile(tile); });
}

// Flags must be exactly 0 or 1 because the handlers differ in how they test them, some with == 0
// and some with == 1; a value of 2 would count as neither.
bool CClientEngine::AreFlags(const BYTE flags[], int count) {
    return std::all_of(flags, flags + count, [](BYTE flag) { return flag <= 1; });
}

// --- game start, cap ---

bool CClientEngine::OnSubRoundStart(const RoundStartRecord& record) {
    if (!IsChair(record.capChair) || !AreTilesOrHidden(record.startTiles, GAME_PLAYER)) {
        return false;
    }
    SetGameStatus(GS_PICK_CAP);
    if (IsLookonMode()) {
        // Only an onlooker's table is cleared at this point; a seated player's is left as it
        // stands.
        ClearTable();
    }
    FillPlayers(nullptr);
    bool shown = false;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A chair that is not playing, or whose tile came as 0, gets no tile, and shown stays
        // false if that holds for every chair. The flag then picks the delay before the round goes
        // on.
        if (m_playing[chair] != 0 && record.startTiles[chair] != 0) {
            CCardControl& window = m_tableView.m_tileWindows[ViewSeat(chair)];
            window.SetCards(&record.startTiles[chair], 1);
            window.SetShowFace(true);
            shown = true;
        }
    }
    // The dialog keeps the limit even when its window does not exist yet, and fills its list from
    // it on creation. A limit of 0 means no limit.
    m_tableView.m_capDialog.SetCapLimit(record.capLimit);
    m_actingChair = record.capChair;
    // The next step waits for this timer. OnSubGameEnd kills it, so a game that ends during the
    // delay does not run on into the cap choice.
    SetTimer(IDI_ROUND_START, shown ? ROUND_START_SHOWN_DELAY : ROUND_START_DELAY, nullptr);
    PlaySound(u"GAME_START");
    return true;
}

bool CClientEngine::OnSubCapSet(const CapSetRecord& record) {
    if (!IsChair(record.banker)) {
        return false;
    }
    m_tableView.SetGameStep(STEP_NONE);
    m_bankerChair = record.banker;
    m_cap = record.cap;
    m_tableView.SetBankerSeat(ViewSeat(m_bankerChair));
    const WORD me = MeChair();
    // MeChair may return something that is no chair, so IsChair has to stand before m_playing[me]
    // to keep the index in range. The banker, onlookers and chairs out of the round are not asked.
    if (me != m_bankerChair && !IsLookonMode() && IsChair(me) && m_playing[me] != 0) {
        ShowConfirmDialog(record.cap);
    }
    m_tableView.SetGameStep(STEP_CONFIRM_CAP);
    m_tableView.SetDoorCap(record.cap);
    if (IsChair(me)) {
        SetGameClock(me, IDI_DECIDE, CONFIRM_SECONDS);
    }
    // Every playing chair but the banker's is marked as still to answer; OnSubCapAnswer takes the
    // marks down one chair at a time.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != m_bankerChair && m_playing[chair] != 0) {
            m_tableView.SetWaitMark(ViewSeat(chair), true);
        }
    }
    PlaySound(u"INVEST");
    return true;
}

bool CClientEngine::OnSubCapAnswer(const CapAnswerRecord& record) {
    if (!IsChair(record.chair) || record.agreed > 1) {
        return false;
    }
    // For another chair, or for any chair when looking on, the mark goes whether the answer was
    // yes or no. The player's own yes needs nothing here, while the player's own refusal closes
    // the client.
    if (record.chair != MeChair() || IsLookonMode()) {
        m_tableView.SetWaitMark(ViewSeat(record.chair), false);
        PlaySound(u"INVEST");
    } else if (record.agreed == 0) {
        PostCloseToMainWindow();
    }
    return true;
}

// --- betting ---

bool CClientEngine::OnSubBetTurn(const BetTurnRecord& record) {
    if (!IsChair(record.actingChair) || record.shuffle > 1) {
        return false;
    }
    // OnSubRoundStart moves the status on to GS_PICK_CAP. A status that is still free means the
    // round came to betting without that record, so the start sound, the clearing and the player
    // list are done here instead.
    if (GetGameStatus() == GS_FREE) {
        PlaySound(u"GAME_START");
        if (IsLookonMode()) {
            ClearTable();
        }
        FillPlayers(nullptr);
    }
    KillGameClock(IDI_DECIDE);
    // Limit and chair are stored before either branch because BetTurn takes no arguments. On the
    // shuffle path it is not called here at all, so the members must hold the turn until the
    // betting opens.
    m_betLimit = record.betLimit;
    m_actingChair = record.actingChair;
    if (record.shuffle == 1) {
        // A shuffle starts a new wall, so the tiles shown as already played go first.
        m_tableView.SetHistoryTiles(nullptr, 0);
        m_tableView.StartShuffle(SHUFFLE_REPETITIONS);
    } else {
        BetTurn();
    }
    return true;
}

bool CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    if (!IsChair(record.chair) || !IsChair(record.nextChair)) {
        return false;
    }
    m_actingChair = record.nextChair;
    m_betLimit = record.nextLimit;
    // The player's own bet causes no chip movement here; only bets by others, or any bet seen by
    // an onlooker, are animated from the bettor's seat.
    if (record.chair != MeChair() || IsLookonMode()) {
        const WORD from = ViewSeat(record.chair);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // The index of bets is the chair whose door was bet on. Bets of {300, 0, 200, 0} from
            // chair 1 make two moves, to the seats of chairs 0 and 2; a zero or negative amount
            // makes none.
            if (record.bets[chair] > 0) {
                m_tableView.MoveChips(from, ViewSeat(chair), MOVE_BET, record.bets[chair]);
            }
        }
    }
    // This reads the chair and limit stored above, so those lines must stay ahead of it. The clock
    // below runs for the next chair on every client, but only that chair's own player gets the
    // controls.
    if (IsOwnPlayer(m_actingChair)) {
        ShowOwnBetControls();
    }
    SetGameClock(m_actingChair, IDI_ADD_SCORE, BET_SECONDS);
    return true;
}

bool CClientEngine::OnSubPlayerExit(const ChairRecord& record) {
    if (!IsChair(record.chair)) {
        return false;
    }
    // From here on the chair is passed over by the deal and the wait marks, and at the end of the
    // game its bets are wiped from the doors. The name is replaced by a notice that the user has
    // quit.
    m_playing[record.chair] = 0;
    m_names[record.chair] = u"该用户强退";
    return true;
}

// --- the deal and the opening ---

bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    // Hands may hold hidden tiles, but the start tile must be a real one. The banker's chair comes
    // from an earlier record, not from this one, and is checked because the deal order is worked
    // out from it.
    if (!AreTilesOrHidden(&record.tiles[0][0], GAME_PLAYER * HAND_TILES) || !IsWallTile(record.startTile) ||
        !AreFlags(record.shown, GAME_PLAYER) || !IsChair(m_bankerChair)) {
        return false;
    }
    m_tableView.SetStartTile(record.startTile);
    // The hands are kept beyond the deal: OnSubGameEnd compares them and adds them to the history.
    // The copy needs both arrays to have the same layout.
    std::memcpy(m_dealtTiles, record.tiles, sizeof m_dealtTiles);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.m_tileWindows[ViewSeat(chair)].SetShowFace(record.shown[chair] == 1);
    }
    m_tableView.m_tileWindows[OWN_SEAT].SetPeekEnabled(false);
    // The start tile's byte counts whole; +3 is -1 kept non-negative.
    const WORD first = static_cast<WORD>((m_bankerChair + record.startTile + 3) % GAME_PLAYER);
    // Tiles go round the table one at a time, not a whole hand at once. With four chairs, banker 2
    // and a start byte of 5, first is (2 + 5 + 3) % 4 = 2, so each pass runs 2, 3, 0, 1. A chair
    // that is not playing is skipped without shifting the others.
    for (int pass = 0; pass < HAND_TILES; ++pass) {
        for (WORD step = 0; step < GAME_PLAYER; ++step) {
            const WORD chair = static_cast<WORD>((first + step) % GAME_PLAYER);
            if (m_playing[chair] != 0) {
                m_tableView.QueueDealTile(ViewSeat(chair), record.tiles[chair][pass]);
            }
        }
    }
    return true;
}

bool CClientEngine::OnSubOpenCard(const ChairRecord& record) {
    if (!IsChair(record.chair)) {
        return false;
    }
    // The record changes nothing for the player's own hand; for other hands, and for all when
    // looking on, it removes the wait mark and turns the tiles up.
    if (record.chair != MeChair() || IsLookonMode()) {
        const WORD seat = ViewSeat(record.chair);
        m_tableView.SetOpenWaitMark(seat, false);
        m_tableView.m_tileWindows[seat].SetShowFace(true);
        PlaySound(u"OPEN_CARD");
    }
    return true;
}

bool CClientEngine::OnSubBankerChange(const BankerChangeRecord& record) {
    if (!IsChair(record.banker)) {
        return false;
    }
    // The banker's chair changes at once, but ApplyBankerChange is called here only when
    // SettlementDoor() is negative. Otherwise the reason and the pending flag keep the change
    // until the settlement is through.
    m_bankerChair = record.banker;
    m_pendingReason = record.reason;
    m_changePending = true;
    if (m_tableView.SettlementDoor() < 0) {
        ApplyBankerChange();
    }
    return true;
}

// --- the game's end ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    if (!IsEndKind(record.endKind)) {
        return false;
    }
    SetGameStatus(GS_FREE);
    std::copy(std::begin(record.gameScores), std::end(record.gameScores), m_gameScores);
    std::copy(std::begin(record.keptValues), std::end(record.keptValues), m_keptValues);
    m_tableView.ShowBetControls(false);
    m_tableView.m_btOpen.ShowWindow(SW_HIDE);
    for (CCountdownDialog* dialog : {static_cast<CCountdownDialog*>(&m_tableView.m_capDialog),
                                     static_cast<CCountdownDialog*>(&m_tableView.m_confirmDialog)}) {
        // The countdown is stopped as well as hidden, because a hidden window still gets timer
        // ticks and would send its default answer after the game is over.
        dialog->StartCountdown(false, 0);
        dialog->ShowWindow(SW_HIDE);
    }
    KillTimer(IDI_ROUND_START);
    KillTimer(IDI_AUTO_OPEN);
    KillGameClock(0);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // A chair whose user has already left the table gets no score added.
        if (GetTableUserItem(chair) != nullptr) {
            m_historyScore.AddScore(chair, record.gameScores[chair]);
        }
    }
    WriteEndLines(record);
    // The history is left alone when the first tile of chair 0 is unknown or the wall stands at 0.
    if (m_dealtTiles[0][0] != 0 && m_tableView.WallRemaining() != 0) {
        // The size is the largest possible total: every history slot, every hand tile and the one
        // start tile. The loops below can therefore add tiles without a bounds check.
        BYTE tiles[HISTORY_SLOTS + HAND_TILES * GAME_PLAYER + 1]{};
        int count = 0;
        for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
            // Empty slots may lie between the tiles, so they are dropped here and PlaceHistory
            // lays the whole set out afresh.
            if (m_tableView.HistoryTiles()[slot] != 0) {
                tiles[count++] = m_tableView.HistoryTiles()[slot];
            }
        }
        for (const auto& hand : m_dealtTiles) {
            for (BYTE tile : hand) {
                if (tile != 0) {
                    tiles[count++] = tile;
                }
            }
        }
        if (m_tableView.StartTile() != 0) {
            tiles[count++] = m_tableView.StartTile();
        }
        PlaceHistory(tiles, count);
    }
    m_tableView.SetGameStep(STEP_NONE);
    m_tableView.SetActiveDoor(NO_SEAT);
    // Marks are indexed by view seat, not by chair: 1 for a win over the banker, 0 otherwise.
    // Seats that are never written, such as the banker's, stay 0.
    BYTE marks[SEATS]{};
    switch (record.endKind) {
    case 2:
    case 3:
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Bets of a chair that dropped out must be gone from all doors before StartSettlement
            // runs below.
            if (m_playing[chair] == 0) {
                for (WORD door = 0; door < SEATS; ++door) {
                    m_tableView.SetDoorBet(ViewSeat(chair), door, 0);
                }
            }
        }
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Without a valid banker no chair is compared, which also keeps
            // m_dealtTiles[m_bankerChair] in range.
            if (chair == m_bankerChair || !IsChair(m_bankerChair)) {
                continue;
            }
            // With end kind 3 every chair but the banker wins and no hands are compared. With kind
            // 2 a chair wins when CompareHands returns false for the banker's hand against its
            // own: true for chair 0 and false for chair 2 marks only the seat of chair 2.
            const bool wins = record.endKind == 3 || !m_rules.CompareHands(m_dealtTiles[m_bankerChair],
                                                                           m_dealtTiles[chair], HAND_TILES);
            marks[ViewSeat(chair)] = wins ? 1 : 0;
        }
        if (record.endKind == 3) {
            for (CCardControl& window : m_tableView.m_tileWindows) {
                window.SetShowFace(true);
            }
        }
        m_tableView.StartSettlement(marks);
        break;
    case 4:
        // This kind settles with all marks at 0.
        m_tableView.StartSettlement(marks);
        break;
    default:
        // The remaining kinds have no settlement, so the start button can be offered straight
        // away.
        if (!IsLookonMode()) {
            ShowStartButton();
        }
        PlaySound(u"GAME_END");
        break;
    }
    return true;
}

void CClientEngine::WriteEndLines(const GameEndRecord& record) {
    if (m_pITableMessageSink == nullptr) {
        return;
    }
    CString text = u"\n 游戏结束：\n";
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        IClientUserItem* user = GetTableUserItem(chair);
        if (user == nullptr) {
            continue;
        }
        CString line;
        // Gains carry a plus sign: 500 reads +500, -500 reads -500 and 0 reads 0. One signed
        // format for all would write +0.
        if (record.gameScores[chair] > 0) {
            line.Format(u"%s： %+I64d\n", user->GetNickName(), record.gameScores[chair]);
        } else {
            line.Format(u"%s： %I64d\n", user->GetNickName(), record.gameScores[chair]);
        }
        text += line;
    }
    m_pITableMessageSink->AppendSystemText(text);
}

void CClientEngine::PlaceHistory(const BYTE tiles[], int count) {
    BYTE sorted[HISTORY_SLOTS + HAND_TILES * GAME_PLAYER + 1]{};
    // The clamp keeps the copy inside sorted and turns a negative count into 0.
    const int total = std::clamp(count, 0, static_cast<int>(sizeof sorted));
    std::copy_n(tiles, total, sorted);
    m_rules.SortHistoryTiles(sorted, total);
    BYTE places[HISTORY_SLOTS]{};
    // Sorting comes before the cut, so when there are more tiles than slots, those last in sort
    // order are dropped. PlaceHistoryTiles then works on the full, zero-padded slot array.
    const int kept = std::min(total, HISTORY_SLOTS);
    std::copy_n(sorted, kept, places);
    m_rules.PlaceHistoryTiles(places);
    m_tableView.SetHistoryTiles(places, kept);
}

// --- status restores ---

template <class Record> void CClientEngine::RestoreCommon(const Record& record, bool showBanker) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        tagHistoryScore* score = m_historyScore.Get(chair);
        score->lLastScore = record.lastScores[chair];
        score->lTotalScore = record.totalScores[chair];
        m_tableView.SetHistoryScore(ViewSeat(chair), score);
    }
    // A free table may have no banker. Leaving here keeps an invalid chair away from ViewSeat, and
    // the cap, history and wall stay as they are.
    if (!showBanker) {
        return;
    }
    m_bankerChair = record.banker;
    m_cap = record.cap;
    m_tableView.SetBankerSeat(ViewSeat(m_bankerChair));
    m_tableView.SetDoorCap(record.cap);
    if (record.wallRemaining < WALL_TILES) {
        // The tiles missing from a full wall are those already played: with 12 gone, the first 12
        // history entries are placed. A full wall has no history, and the line below passes it on
        // as 0.
        PlaceHistory(record.history, WALL_TILES - record.wallRemaining);
    }
    m_tableView.SetWallRemaining(record.wallRemaining == WALL_TILES ? 0 : record.wallRemaining);
}

void CClientEngine::RestoreBets(const INT64 bets[GAME_PLAYER][GAME_PLAYER]) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        for (WORD door = 0; door < GAME_PLAYER; ++door) {
            // m_bankerChair must already be restored, so callers run RestoreCommon first. The
            // banker's row is skipped, and doors are chair numbers that need turning into view
            // seats.
            if (chair != m_bankerChair && bets[chair][door] != 0) {
                m_tableView.SetDoorBet(ViewSeat(chair), ViewSeat(door), bets[chair][door]);
            }
        }
    }
}

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    if (!IsChair(record.banker) && record.banker != INVALID_CHAIR) {
        return false;
    }
    m_tableView.m_btScore.ShowWindow(SW_SHOW);
    m_tableView.m_btHistory.ShowWindow(SW_SHOW);
    RestoreCommon(record, record.banker != INVALID_CHAIR);
    IClientUserItem* me = GetMeUserItem();
    // If the player's own user item is missing, the player counts as not ready and is offered the
    // button.
    if (!IsLookonMode() && (me == nullptr || me->GetUserStatus() != US_READY)) {
        ShowStartButton();
    }
    return true;
}

bool CClientEngine::OnStatusPickCap(const StatusFreeRecord& record) {
    if (!IsChair(record.banker) || !AreFlags(record.playing, GAME_PLAYER)) {
        return false;
    }
    m_tableView.m_btScore.ShowWindow(SW_SHOW);
    m_tableView.m_btHistory.ShowWindow(SW_SHOW);
    RestoreCommon(record, true);
    FillPlayers(record.playing);
    m_actingChair = m_bankerChair;
    // There are three outcomes: the player's own banker chair with a cap gets the dialog, the same
    // chair without one gets only the step, and for any other banker the step is shown and a clock
    // runs below.
    if (IsOwnPlayer(m_bankerChair) && record.cap != 0) {
        ShowCapDialog();
    } else {
        m_tableView.SetGameStep(STEP_PICK_CAP);
    }
    if (!IsOwnPlayer(m_bankerChair)) {
        SetGameClock(m_bankerChair, IDI_DECIDE, PICK_CAP_SECONDS);
    }
    return true;
}

bool CClientEngine::OnStatusConfirm(const StatusConfirmRecord& record) {
    if (!IsChair(record.banker) || !AreFlags(record.playing, GAME_PLAYER) ||
        !AreFlags(record.confirmed, GAME_PLAYER)) {
        return false;
    }
    m_tableView.m_btScore.ShowWindow(SW_SHOW);
    m_tableView.m_btHistory.ShowWindow(SW_SHOW);
    RestoreCommon(record, true);
    FillPlayers(record.playing);
    const WORD me = MeChair();
    // A player who confirmed before reconnecting is not asked again.
    if (IsChair(me) && record.confirmed[me] == 0 && me != m_bankerChair && !IsLookonMode() &&
        m_playing[me] != 0) {
        ShowConfirmDialog(record.cap);
    }
    m_tableView.SetGameStep(STEP_CONFIRM_CAP);
    if (IsChair(me)) {
        SetGameClock(me, IDI_DECIDE, CONFIRM_SECONDS);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The player's own seat gets no mark here unless the viewer is an onlooker.
        const bool mayMark = chair != me || IsLookonMode();
        if (chair != m_bankerChair && record.confirmed[chair] == 0 && m_playing[chair] != 0 && mayMark) {
            m_tableView.SetWaitMark(ViewSeat(chair), true);
        }
    }
    return true;
}

bool CClientEngine::OnStatusBetting(const StatusBettingRecord& record) {
    if (!IsChair(record.banker) || !IsChair(record.actingChair) || !AreFlags(record.playing, GAME_PLAYER)) {
        return false;
    }
    m_tableView.m_btScore.ShowWindow(SW_SHOW);
    m_tableView.m_btHistory.ShowWindow(SW_SHOW);
    RestoreCommon(record, true);
    FillPlayers(record.playing);
    // Chair and limit are set before ShowOwnBetControls, which takes no arguments.
    m_actingChair = record.actingChair;
    m_betLimit = record.betLimit;
    RestoreBets(record.bets);
    m_tableView.SetGameStep(STEP_BETTING);
    if (IsOwnPlayer(m_actingChair)) {
        ShowOwnBetControls();
    }
    // The clock starts from the full BET_SECONDS; time already used is not taken off.
    SetGameClock(m_actingChair, IDI_ADD_SCORE, BET_SECONDS);
    return true;
}

bool CClientEngine::OnStatusOpening(const StatusOpeningRecord& record) {
    // Unlike OnSubSendCard, this accepts a start tile of 0.
    if (!IsChair(record.banker) || !AreFlags(record.playing, GAME_PLAYER) ||
        !AreFlags(record.opened, GAME_PLAYER) ||
        !AreTilesOrHidden(&record.tiles[0][0], GAME_PLAYER * HAND_TILES) ||
        !AreTilesOrHidden(&record.startTile, 1)) {
        return false;
    }
    m_tableView.m_btScore.ShowWindow(SW_SHOW);
    m_tableView.m_btHistory.ShowWindow(SW_SHOW);
    RestoreCommon(record, true);
    FillPlayers(record.playing);
    RestoreBets(record.bets);
    m_tableView.SetStartTile(record.startTile);
    std::memcpy(m_dealtTiles, record.tiles, sizeof m_dealtTiles);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        CCardControl& window = m_tableView.m_tileWindows[ViewSeat(chair)];
        if (m_playing[chair] != 0) {
            // Tiles are set straight into the windows here, not queued as in a live deal.
            window.SetCards(record.tiles[chair], HAND_TILES);
        }
        window.SetShowFace(record.opened[chair] == 1);
    }
    const WORD me = MeChair();
    // The loop above has just set the own window's face from the opened flag, so a face still down
    // means the hand is yet to be opened.
    if (IsChair(me) && !m_tableView.m_tileWindows[OWN_SEAT].IsShowFace() && !IsLookonMode()) {
        OfferOwnOpening();
    }
    m_tableView.SetGameStep(STEP_OPENING);
    if (IsChair(me)) {
        SetGameClock(me, IDI_DECIDE, OPEN_SECONDS);
    }
    MarkUnopenedHands();
    return true;
}

} // namespace Kelsary
