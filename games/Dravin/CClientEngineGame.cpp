// The server's game records: the deal, plays, passes, the game end and the trustee changes.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Dravin {

namespace {

// Entry k names the bombs of k + 4 xiang, from 四相 at 0 to 十二相 at 8. WriteEndSummary uses the
// tally's index here, so the order must stay that of the tallies.
constexpr LPCWSTR TALLY_NAMES[USED_TALLIES] = {u"四相", u"五相", u"六相",   u"七相",  u"八相",
                                               u"九相", u"十相", u"十一相", u"十二相"};
// The level arrays have LEVELS + 1 slots and are used from 1. Level k later becomes a multiplier
// of 2 to the power k, which is 256 at level 8.
constexpr int LEVELS = 8;

// The four-xiang bombs with the bombs that lift them to a level, by the count of four-xiang bombs.
void FourXiangBombs(BYTE (&t)[TALLY_COUNT], int (&level)[LEVELS + 1]) {
    // Scores one group: it raises the level's count and empties the listed entries, so that no
    // later step counts those bombs again. An empty list means the group reaches the level on its
    // own.
    const auto take = [&](int to, std::initializer_list<int> entries) {
        ++level[to];
        for (int entry : entries) {
            t[entry] = 0;
        }
    };
    // The tests of a case run from the highest level down and the first match wins. Three
    // four-xiang bombs with one five-xiang and one six-xiang bomb thus reach level 3 with both,
    // not level 2 with one. The lifting counts must match exactly; three five-xiang bombs match
    // nothing here and stay for the next step.
    switch (t[0]) {
    case 3:
        if (t[3] == 1 && t[4] == 1) {
            take(4, {3, 4});
        } else if (t[3] == 2) {
            take(4, {3});
        } else if (t[2] == 1 && t[4] == 1) {
            take(4, {2, 4});
        } else if (t[1] == 1 && t[4] == 1) {
            take(4, {1, 4});
        } else if (t[2] == 1 && t[3] == 1) {
            take(3, {2, 3});
        } else if (t[1] == 1 && t[3] == 1) {
            take(3, {1, 3});
        } else if (t[1] == 1 && t[2] == 1) {
            take(3, {1, 2});
        } else if (t[1] == 2) {
            take(3, {1});
        } else if (t[2] == 1) {
            take(2, {2});
        } else if (t[1] == 1) {
            take(2, {1});
        } else {
            take(1, {});
        }
        break;
    case 4:
        if (t[1] == 1 && t[2] == 1) {
            take(4, {1, 2});
        } else if (t[3] == 1) {
            take(3, {3});
        } else if (t[2] == 1) {
            take(3, {2});
        } else if (t[1] == 1) {
            take(3, {1});
        } else {
            take(2, {});
        }
        break;
    case 5:
        if (t[3] == 1) {
            take(4, {3});
        } else if (t[2] == 1) {
            take(4, {2});
        } else if (t[1] == 1) {
            take(4, {1});
        } else {
            take(3, {});
        }
        break;
    case 6:
        take(4, {});
        break;
    // One or two four-xiang bombs give no level: their entry stays, but the last loop of
    // ComputeBombLevel starts at entry 1.
    default:
        return;
    }
    t[0] = 0;
}

// Works on what FourXiangBombs left, so a five-xiang bomb that lifted a group there is gone. Two
// bombs with one seven-xiang bomb give level 4, and two alone give level 2.
void FiveXiangBombs(BYTE (&t)[TALLY_COUNT], int (&level)[LEVELS + 1]) {
    const auto take = [&](int to, std::initializer_list<int> entries) {
        ++level[to];
        for (int entry : entries) {
            t[entry] = 0;
        }
    };
    switch (t[1]) {
    case 2:
        if (t[2] == 1 && t[3] == 1) {
            take(4, {2, 3});
        } else if (t[2] == 2) {
            take(4, {2});
        } else if (t[3] == 1) {
            take(4, {3});
        } else if (t[2] == 1) {
            take(3, {2});
        } else {
            take(2, {});
        }
        break;
    case 3:
        if (t[4] == 1) {
            take(4, {4});
        } else if (t[3] == 1) {
            take(4, {3});
        } else if (t[2] == 1) {
            take(4, {2});
        } else {
            take(3, {});
        }
        break;
    case 4:
        if (t[3] == 1) {
            take(5, {3});
        } else if (t[2] == 1) {
            take(5, {2});
        } else {
            take(4, {});
        }
        break;
    case 5:
        take(5, {});
        break;
    // A lone five-xiang bomb stays in its entry and counts as level 1 in the last loop of
    // ComputeBombLevel.
    default:
        return;
    }
    t[1] = 0;
}

void SixXiangBombs(BYTE (&t)[TALLY_COUNT], int (&level)[LEVELS + 1]) {
    const auto take = [&](int to, std::initializer_list<int> entries) {
        ++level[to];
        for (int entry : entries) {
            t[entry] = 0;
        }
    };
    switch (t[2]) {
    case 1:
        // A lone six-xiang bomb counts in the last step.
        if (t[3] == 3) {
            take(5, {3});
            // This case returns before the common clearing at the end, so it has to empty its own
            // entry.
            t[2] = 0;
        }
        return;
    case 2:
        if (t[3] == 1 && t[4] == 1) {
            take(5, {3, 4});
        } else if (t[3] == 2) {
            take(5, {3});
        } else {
            take(3, {});
        }
        break;
    // One nine-, eight- or seven-xiang bomb is looked for in that order, and just the first one
    // found is used up. With a nine and a seven present, the seven keeps its entry and still
    // counts by itself later.
    case 3:
        if (t[5] == 1) {
            take(5, {5});
        } else if (t[4] == 1) {
            take(5, {4});
        } else if (t[3] == 1) {
            take(5, {3});
        } else {
            take(4, {});
        }
        break;
    case 4:
        take(5, {});
        break;
    default:
        return;
    }
    t[2] = 0;
}

// Two or three bombs of one larger size.
void PairedBombs(BYTE (&t)[TALLY_COUNT], int (&level)[LEVELS + 1]) {
    struct Pairing {
        int entry;
        int twoLevel;
        int threeLevel; // 0: three of them are not paired here
    };
    // Two bombs of entry k give level k + 1 and three give k + 2: two eight-xiang bombs (entry 4)
    // reach level 5, three reach level 6. A single bomb is left for the last loop of
    // ComputeBombLevel.
    constexpr Pairing pairings[] = {{3, 4, 5}, {4, 5, 6}, {5, 6, 7}, {6, 7, 0}};
    for (const Pairing& pairing : pairings) {
        BYTE& count = t[pairing.entry];
        if (count == 2) {
            ++level[pairing.twoLevel];
            count = 0;
        } else if (count == 3 && pairing.threeLevel != 0) {
            ++level[pairing.threeLevel];
            count = 0;
        }
    }
}

} // namespace

// The steps run from the smallest size up, each on the tallies the earlier ones left, so their
// order is part of the rule. Levels do not add up; the highest one reached decides. Two five-xiang
// bombs and one seven-xiang bomb reach level 4, so the multiplier is 16 and the contribution 8;
// the seven-xiang bomb alone would give 8 and 4.
BombLevel ComputeBombLevel(const BYTE tallies[TALLY_COUNT]) {
    BYTE t[TALLY_COUNT];
    // The steps empty entries as they go, so they get a copy. The size is taken from t because the
    // parameter is only a pointer.
    std::memcpy(t, tallies, sizeof t);
    int level[LEVELS + 1]{};
    FourXiangBombs(t, level);
    FiveXiangBombs(t, level);
    SixXiangBombs(t, level);
    PairedBombs(t, level);
    // A bomb no step used counts by its size: entry k reaches level k, so a lone eight-xiang bomb
    // is level 4.
    for (int k = 1; k <= LEVELS; ++k) {
        if (t[k] != 0) {
            ++level[k];
        }
    }
    BombLevel result;
    for (int k = LEVELS; k >= 1; --k) {
        if (level[k] != 0) {
            result.multiplier = INT64{1} << k;
            // The contribution is half the multiplier from level 2 up. Level 1 has a multiplier of
            // 2 but contributes nothing.
            result.contribution = k >= 2 ? INT64{1} << (k - 1) : 0;
            break;
        }
    }
    return result;
}

// --- the deal ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    const WORD me = MeChair();
    m_wCurrentChair = record.wStartChair;
    m_lBaseScore = record.lBaseScore;
    m_tableView.SetBaseScore(m_lBaseScore);
    m_wTurnUpChair = record.wTurnUpChair;
    m_cbTurnUpPosition = record.cbTurnUpPosition;
    m_cbTurnUpCard = record.cbTurnUpCard;

    m_cbTurnCount = 0;
    std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
    std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    m_cbLastRoundFlag = 0;
    ClearRoundMemory();
    std::memset(m_cbBombTally, 0, sizeof m_cbBombTally);
    std::memset(m_lContribution, 0, sizeof m_lContribution);
    std::memset(m_lMultiplier, 0, sizeof m_lMultiplier);

    CCardControl& ownHand = m_tableView.m_handCardControl[OWN_SEAT];
    CCardControl& otherHand = m_tableView.m_handCardControl[OTHER_SEAT];
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        m_tableView.m_handCardControl[seat].SetCards(nullptr, 0);
        m_tableView.m_outCardControl[seat].SetCards(nullptr, 0);
    }
    ownHand.SetPositively(0);
    ownHand.SetShowFace(ShowsOwnFaces() ? 1 : 0);
    otherHand.SetShowFace(0);
    otherHand.SetCardKind(CARD_KIND_SMALL_BACK);

    m_cbHandCount[0] = m_cbHandCount[1] = HAND_COUNT;
    m_tableView.SetCardCount(INVALID_CHAIR, HAND_COUNT);
    std::memcpy(m_cbHandCards, record.cbCardData[me], sizeof m_cbHandCards);
    std::memcpy(m_cbOtherCards, record.cbOtherCards, sizeof m_cbOtherCards);

    // During the deal the left and done counts add up to HAND_COUNT. A left count of zero tells
    // FinishDealing that there is nothing to cut short.
    m_cbDispatchLeft = HAND_COUNT;
    m_cbDispatchDone = 0;
    // Copied before the sort below, so the animation shows the cards in the order of the record
    // while m_cbHandCards is sorted.
    std::memcpy(m_cbDispatchCards, m_cbHandCards, sizeof m_cbDispatchCards);
    SetTimer(IDI_DISPATCH_CARD, DISPATCH_INTERVAL);
    m_tableView.SetDealAnimation(true);

    m_ruleLogic.SortCardList(m_cbHandCards, HAND_COUNT, SORT_BY_VALUE);
    m_tableView.SetFinishRank(INVALID_CHAIR, NO_RANK);
    m_tableView.RefreshView();

    if (!IsLookonMode()) {
        ActiveTovrel();
    }
    PlaySound(u"GAME_START");
    m_tableView.m_scoreWindow.ShowWindow(SW_HIDE);
    if (!IsLookonMode()) {
        for (CSkinButton* button : {&m_tableView.m_btSingles, &m_tableView.m_btPairs, &m_tableView.m_btThrees,
                                    &m_tableView.m_btBombs, &m_tableView.m_btSortCard}) {
            button->EnableWindow(TRUE);
        }
    }
    return true;
}

// Each tick shows one more card of both hands. The tick that finds none left closes the deal and
// hands over to the first player, so an uninterrupted deal takes HAND_COUNT + 1 ticks.
void CClientEngine::OnDispatchTick() {
    if (m_cbDispatchLeft > 0) {
        --m_cbDispatchLeft;
        ++m_cbDispatchDone;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // The done count is already raised, so the position counts from 1: at position 5 the
            // turn-up card appears together with the fifth card.
            if (chair == m_wTurnUpChair && m_cbDispatchDone == m_cbTurnUpPosition) {
                m_tableView.m_outCardControl[SeatOf(chair)].SetCards(&m_cbTurnUpCard, 1);
            }
        }
        // The other hand grows in step, with zero bytes in place of its card values.
        const BYTE hidden[HAND_COUNT]{};
        m_tableView.m_handCardControl[OWN_SEAT].SetCards(m_cbDispatchCards, m_cbDispatchDone);
        m_tableView.m_handCardControl[OTHER_SEAT].SetCards(hidden, m_cbDispatchDone);
        PlaySound(u"SEND_CARD");
        m_tableView.RefreshView();
        return;
    }
    KillTimer(IDI_DISPATCH_CARD);
    // The first turn's clock starts only now, so dealing takes no time from it. INVALID_CHAIR gets
    // no clock.
    if (m_wCurrentChair != INVALID_CHAIR) {
        SetGameClock(m_wCurrentChair, IDI_OUT_CARD, TURN_SECONDS);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.SetCardCount(SeatOf(chair), m_cbHandCount[chair]);
    }
    if (IsOwnTurn()) {
        ActiveTovrel();
        // False says that no play lies on the table; the play and pass handlers pass m_cbTurnCount
        // != 0 here.
        ShowTurnButtons(false);
        m_tableView.m_btOutCard.EnableWindow(FALSE);
    }
    if (!IsLookonMode()) {
        ShowOwnHand();
        m_tableView.m_handCardControl[OWN_SEAT].SetPositively(1);
        const BYTE hidden[HAND_COUNT]{};
        m_tableView.m_handCardControl[OTHER_SEAT].SetCards(hidden, m_cbHandCount[OtherChair()]);
    }
    PlaySound(u"GAME_START");
    m_tableView.RefreshView();
}

// Cuts the deal short when a play or the game end arrives before it is over. It shows both hands
// at full size and leaves the clock and the turn buttons to the calling handler.
void CClientEngine::FinishDealing() {
    if (m_cbDispatchLeft == 0) {
        return;
    }
    KillTimer(IDI_DISPATCH_CARD);
    ShowOwnHand();
    if (!IsLookonMode()) {
        m_tableView.m_handCardControl[OWN_SEAT].SetPositively(1);
    }
    // The hand count must still be the one before the play, so this runs before ShowOthersPlay
    // lowers it.
    m_tableView.m_handCardControl[OTHER_SEAT].SetCards(m_cbOtherCards, m_cbHandCount[OtherChair()]);
    m_cbDispatchLeft = 0;
    m_cbDispatchDone = 0;
    std::memset(m_cbDispatchCards, 0, sizeof m_cbDispatchCards);
}

// --- plays ---

void CClientEngine::TakeTallies(const BombTallies& tallies) {
    std::memcpy(m_cbBombTally, tallies, sizeof m_cbBombTally);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const BombLevel level = ComputeBombLevel(m_cbBombTally[chair]);
        m_lContribution[chair] = level.contribution;
        m_lMultiplier[chair] = level.multiplier;
    }
    // The arguments are the own contribution, the other chair's multiplier and the own multiplier,
    // in that order.
    m_tableView.SetBombScores(m_lContribution[MeChair()], m_lMultiplier[OtherChair()],
                              m_lMultiplier[MeChair()]);
}

// Moves the other chairs' entries to the previous round and empties their piles. The playing chair
// is left out because EnterRound does its entry when the play is recorded.
void CClientEngine::OpenRound(WORD playingChair) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != playingChair) {
            ClearRound(chair);
            m_tableView.m_outCardControl[SeatOf(chair)].SetCards(nullptr, 0);
        }
    }
}

// First ends what may still be running, the deal, the pause after a standing play and the clock,
// then enters the play. The record's next chair decides how it goes on: the same chair means the
// play stands, INVALID_CHAIR that no turn follows.
bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    const WORD chair = record.wOutChair;
    const BYTE count = record.cbCardCount;
    FinishDealing();
    KillTimer(IDI_MOST_CARD);
    KillGameClock(IDI_OUT_CARD);
    if (record.cbTallyValid != 0) {
        TakeTallies(record.cbBombTally);
    }
    // Tested before the new count is stored: zero means that this play leads a round.
    if (m_cbTurnCount == 0) {
        OpenRound(chair);
    }
    // This redraws the piles from the current round, so it has to follow OpenRound and come before
    // the new cards are shown, or it would draw the old entries over them.
    EndLastRound();
    m_wCurrentChair = record.wNextChair;
    m_cbTurnCount = count;
    std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
    std::memcpy(m_cbTurnCards, record.cbCardData, count);
    m_cbTurnExtra = record.cbTurnExtra;
    std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    // The type is read from the arranged copy, while m_cbTurnCards keeps the record's order. The
    // xiang found with it later selects the bomb voice.
    m_ruleLogic.ArrangeCards(m_cbTurnCards, count, m_cbArrangedTurn, CT_INVALID);
    BYTE xiang = 0;
    m_cbTurnType = m_ruleLogic.GetCardType(m_cbArrangedTurn, count, xiang);

    // The type codes are ordered, and those from CT_BOMB up are treated as bombs.
    if (m_cbTurnType >= CT_BOMB) {
        m_tableView.SetBombAnimation(true);
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            if (other != chair) {
                m_tableView.SetUserDynamicAvatarSurprise(SeatOf(other));
            }
        }
    }
    // A seated player's own play gets no pile, no voice and no lowered hand count here. An
    // onlooker sees the watched chair's play like any other.
    const bool othersPlay = chair != MeChair() || IsLookonMode();
    const bool soundPlayed = othersPlay && PlayOthersSound(record, m_cbTurnType, xiang);
    EnterRound(chair, count, record.cbCardData);
    if (othersPlay) {
        ShowOthersPlay(record);
    }
    // StandPlay takes back the current chair set above, and the return skips the turn buttons and
    // the clock.
    if (record.wNextChair == chair) {
        StandPlay(chair, soundPlayed);
        return true;
    }
    const WORD next = record.wNextChair;
    // The next chair's earlier cards leave the table before its turn, and its entry becomes its
    // previous one.
    if (next != INVALID_CHAIR) {
        m_tableView.m_outCardControl[SeatOf(next)].SetCards(nullptr, 0);
        ClearRound(next);
    }
    if (IsOwnTurn()) {
        if (m_cbTrustee == 0) {
            ActiveTovrel();
        }
        ShowTurnButtons(m_cbTurnCount != 0);
    }
    if (next != INVALID_CHAIR) {
        StartTurnClock(next);
        m_tableView.m_btLastRound.EnableWindow(TRUE);
    }
    m_tableView.RefreshView();
    return true;
}

// The voice of another player's play: true when one was played. An empty chair has no voice.
bool CClientEngine::PlayOthersSound(const OutCardRecord& record, BYTE type, BYTE xiang) {
    const BYTE* cards = record.cbCardData;
    const BYTE count = record.cbCardCount;
    if (type < CT_BOMB) {
        PlaySound(u"OUT_CARD");
        return true;
    }
    // Only the first and last card are tested, which relies on big jokers standing before small
    // ones. Big, small, small matches; three big jokers do not and get the ordinary bomb voice.
    const bool threeJokers = count == 3 && cards[0] == BIG_JOKER && cards[2] == SMALL_JOKER;
    const bool fourJokers = count == 4 && cards[0] == BIG_JOKER && cards[3] == SMALL_JOKER;
    if (!threeJokers && !fourJokers) {
        return PlayBombVoice(record.wOutChair, xiang);
    }
    if (GetTableUserItem(record.wOutChair) == nullptr) {
        // False lets StandPlay play its own sound instead.
        return false;
    }
    const bool female = IsFemale(record.wOutChair);
    if (threeJokers) {
        PlaySound(female ? u"CARD_SOUND_W_3KING" : u"CARD_SOUND_M_3KING");
    } else {
        PlaySound(female ? u"CARD_SOUND_W_KING" : u"CARD_SOUND_M_KING");
    }
    return true;
}

void CClientEngine::ShowOthersPlay(const OutCardRecord& record) {
    const WORD chair = record.wOutChair;
    const WORD seat = SeatOf(chair);
    const BYTE count = record.cbCardCount;
    m_tableView.m_outCardControl[seat].SetCards(record.cbCardData, count);
    // Lowered first, so the removal below adds the played cards back to get the old size: 4 cards
    // from a hand of 20 leave 16, and RemoveCards is told 20.
    m_cbHandCount[chair] = static_cast<BYTE>(m_cbHandCount[chair] - count);
    const BYTE hidden[HAND_COUNT]{};
    if (seat == OTHER_SEAT) {
        m_ruleLogic.RemoveCards(record.cbCardData, count, m_cbOtherCards,
                                static_cast<BYTE>(m_cbHandCount[chair] + count));
        m_tableView.m_handCardControl[OTHER_SEAT].SetCards(hidden, m_cbHandCount[chair]);
    } else {
        // The own seat comes here only for an onlooker, whose view of that hand is redrawn with
        // zero bytes.
        m_tableView.m_handCardControl[OWN_SEAT].SetCards(hidden, m_cbHandCount[chair]);
    }
    m_tableView.SetCardCount(seat, m_cbHandCount[chair]);
}

// Nobody beat the play: its player leads the next round after a pause.
void CClientEngine::StandPlay(WORD chair, bool soundPlayed) {
    // A count of zero makes the next play open a new round in OnSubOutCard.
    m_cbTurnCount = 0;
    // During the pause it is nobody's turn; m_wMostChair remembers who leads next.
    m_wCurrentChair = INVALID_CHAIR;
    m_wMostChair = chair;
    std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
    std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    for (WORD other = 0; other < GAME_PLAYER; ++other) {
        if (other != chair) {
            m_tableView.m_outCardControl[SeatOf(other)].SetCards(nullptr, 0);
        }
    }
    // Heard only when the play had no sound of its own, which includes a seated player's own play.
    if (!soundPlayed) {
        PlaySound(u"MOST_CARD");
    }
    SetTimer(IDI_MOST_CARD, MOST_CARD_DELAY);
    m_tableView.RefreshView();
}

bool CClientEngine::OnSubPassCard(const PassCardRecord& record) {
    KillGameClock(IDI_OUT_CARD);
    m_wCurrentChair = record.wNextChair;
    // A pass is stored as an entry with count 0, which differs from NOTHING_YET: the chair has
    // acted.
    EnterRound(record.wPassChair, 0, nullptr);
    const WORD next = record.wNextChair;
    if (next != INVALID_CHAIR) {
        m_tableView.m_outCardControl[SeatOf(next)].SetCards(nullptr, 0);
        ClearRound(next);
    }
    // The table is emptied before the buttons are set below, so the leader of a new round gets
    // them for a free play.
    if (record.cbNewRound == 1) {
        m_cbTurnCount = 0;
        m_cbTurnType = CT_INVALID;
        m_cbTurnExtra = 0;
        std::memset(m_cbTurnCards, 0, sizeof m_cbTurnCards);
        std::memset(m_cbArrangedTurn, 0, sizeof m_cbArrangedTurn);
    }
    if (IsOwnTurn()) {
        ActiveTovrel();
        ShowTurnButtons(m_cbTurnCount != 0);
    }
    if (record.wPassChair != MeChair() || IsLookonMode()) {
        PlaySound(u"PASS_CARD");
    }
    if (m_wCurrentChair != INVALID_CHAIR) {
        StartTurnClock(m_wCurrentChair);
    }
    m_tableView.SetCardCount(SeatOf(OtherChair()), m_cbHandCount[OtherChair()]);
    m_tableView.RefreshView();
    return true;
}

// --- the game end ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    const WORD me = MeChair();
    SetGameStatus(GS_FREE);
    FinishDealing();
    KillTimer(IDI_MOST_CARD);
    KillGameClock(IDI_OUT_CARD);
    // Needed besides FinishDealing, which returns early when the last card is out but the closing
    // tick has not come yet.
    KillTimer(IDI_DISPATCH_CARD);
    HideTurnButtons();
    for (CSkinButton* button :
         {&m_tableView.m_btSingles, &m_tableView.m_btPairs, &m_tableView.m_btThrees, &m_tableView.m_btBombs,
          &m_tableView.m_btLastRound, &m_tableView.m_btSortCard}) {
        button->EnableWindow(FALSE);
    }
    EndLastRound();

    CGameScoreWindow& scoreWindow = m_tableView.m_scoreWindow;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        scoreWindow.SetRow(chair, NickName(chair), record.lGameScore[chair]);
    }
    CRect view;
    m_tableView.GetClientRect(&view);
    CRect window;
    scoreWindow.GetWindowRect(&window);
    // Centred across, but 50 pixels above the middle: a window 300 high in a view of 700 starts at
    // 150, not 200. SWP_NOSIZE makes the zero sizes ignored.
    scoreWindow.SetWindowPos(nullptr, (view.Width() - window.Width()) / 2,
                             (view.Height() - window.Height() - 100) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    scoreWindow.ShowWindow(SW_SHOW);

    ShowEndHands(record);
    const INT64 ownScore = record.lGameScore[me];
    PlaySound(ownScore > 0 ? u"GAME_WIN" : ownScore < 0 ? u"GAME_LOST" : u"GAME_END");
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (record.lGameScore[chair] > 0) {
            m_tableView.SetUserDynamicAvatarWin(SeatOf(chair));
        } else {
            m_tableView.SetUserDynamicAvatarLose(SeatOf(chair));
        }
    }
    if (!IsLookonMode()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        SetGameClock(me, IDI_START_GAME, END_READY_SECONDS);
    }
    m_tableView.m_handCardControl[OWN_SEAT].SetPositively(0);
    if (m_cbTrustee != 0) {
        SetTrusteeMode(false);
    }
    m_cbSortMode = SORT_BY_VALUE;
    if (!IsLookonMode()) {
        // The sort mode is back at by-value, and the button carries the image of the other order.
        m_tableView.m_btSortCard.SetButtonImage(IDB_SORT_BY_COUNT, AfxGetInstanceHandle(), false, false);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.m_lTotalScore[SeatOf(chair)] = record.lTotalScore[chair];
        m_tableView.m_lLastScore[SeatOf(chair)] = record.lLastScore[chair];
    }
    m_wTurnUpChair = INVALID_CHAIR;
    m_cbTurnUpPosition = NO_POSITION;
    m_cbTurnUpCard = NO_CARD;
    WriteEndSummary(record);
    m_tableView.RefreshView();
    return true;
}

// Both hands face up, an onlooker's own hand too.
void CClientEngine::ShowEndHands(const GameEndRecord& record) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The start of a game turned the other hand face down with small backs, so both settings
        // are changed before the cards go in.
        CCardControl& hand = m_tableView.m_handCardControl[SeatOf(chair)];
        hand.SetShowFace(1);
        hand.SetCardKind(CARD_KIND_SHEET);
        hand.SetCards(record.cbCardData[chair], record.cbCardCount[chair]);
    }
}

void CClientEngine::WriteEndSummary(const GameEndRecord& record) {
    if (m_pITableMessageSink == nullptr) {
        return;
    }
    // The larger remaining hand decides the line: up to 4 cards, 5 to 9, or 10 and more. Hands of
    // 0 and 7 cards give 单扣.
    const BYTE mostLeft = std::max(record.cbCardCount[0], record.cbCardCount[1]);
    CString summary = u"\n";
    summary += mostLeft < 5 ? u"本局：平扣\n" : mostLeft <= 9 ? u"本局：单扣\n" : u"本局：双扣\n";
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        summary.AppendFormat(u"玩家[%s]：%I64d\n", NickName(chair), record.lGameScore[chair]);
        for (int k = 0; k < USED_TALLIES; ++k) {
            if (m_cbBombTally[chair][k] != 0) {
                summary.AppendFormat(u"%s×%d\n", TALLY_NAMES[k], static_cast<int>(m_cbBombTally[chair][k]));
            }
        }
        summary.AppendFormat(u"倍率：%I64d\n", m_lMultiplier[chair]);
        summary.AppendFormat(u"贡献：%I64d\n", m_lContribution[chair]);
    }
    m_pITableMessageSink->AppendSystemText(summary);
}

// The flag on the table is set for any chair, but the chat line is left out for a seated player's
// own change, without a message sink, or for an empty chair.
bool CClientEngine::OnSubTrustee(const TrusteeRecord& record) {
    const bool on = record.cbTrustee == 1;
    m_tableView.SetTrusteeFlag(SeatOf(record.wChair), on);
    const bool ownChair = record.wChair == MeChair() && !IsLookonMode();
    if (ownChair || m_pITableMessageSink == nullptr || GetTableUserItem(record.wChair) == nullptr) {
        return true;
    }
    CString line;
    if (on) {
        line.Format(u"玩家[%s]选择了托管功能.", NickName(record.wChair));
    } else {
        line.Format(u"玩家[%s]取消了托管功能.", NickName(record.wChair));
    }
    m_pITableMessageSink->AppendSystemText(line);
    return true;
}

// --- round memory ---

// A chair that acted in the running round keeps that as its previous entry.
void CClientEngine::ClearRound(WORD chair) {
    RoundEntry& current = m_currentRound[chair];
    // An entry still at NOTHING_YET is not copied, so clearing it cannot overwrite the last real
    // entry. A pass has count 0 and is kept.
    if (current.count != NOTHING_YET) {
        m_previousRound[chair] = current;
    }
    current = RoundEntry{};
}

// Files the chair's old entry through ClearRound before writing the new one. A pass comes with
// null cards and copies nothing.
void CClientEngine::EnterRound(WORD chair, BYTE count, const BYTE* cards) {
    ClearRound(chair);
    RoundEntry& current = m_currentRound[chair];
    current.count = count;
    if (cards != nullptr) {
        std::memcpy(current.cards, cards, count);
    }
}

// Empties both rounds without filing anything, so no entry of the last game can turn up in the new
// one.
void CClientEngine::ClearRoundMemory() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_currentRound[chair] = RoundEntry{};
        m_previousRound[chair] = RoundEntry{};
    }
}

void CClientEngine::ShowEntry(WORD chair, const RoundEntry& entry) {
    CCardControl& control = m_tableView.m_outCardControl[SeatOf(chair)];
    // A chair that passed and one that has not acted both show an empty pile.
    if (entry.count == NOTHING_YET || entry.count == 0) {
        control.SetCards(nullptr, 0);
    } else {
        control.SetCards(entry.cards, entry.count);
    }
}

// Does nothing unless the last round is on show, so handlers can call it at any time. Otherwise it
// stops the timer and puts the current round back on the piles.
void CClientEngine::EndLastRound() {
    if (m_cbLastRoundFlag == 0) {
        return;
    }
    m_cbLastRoundFlag = 0;
    KillTimer(IDI_LAST_ROUND);
    m_tableView.SetLastRoundFlag(false);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowEntry(chair, m_currentRound[chair]);
    }
}

} // namespace Dravin
