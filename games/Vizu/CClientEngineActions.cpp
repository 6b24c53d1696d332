// The player's actions, the clocks' automatic answers, trustee play, hints, quick select and voices.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "classlib/Process.h"
#include "classlib/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Vizu {

namespace {

// Seconds left, 5 included, from which the player's own clock sounds its warning.
constexpr UINT WARN_SECONDS = 5;

// Adds the plays of one search to another until MAX_SEARCH_COUNT is reached; what does not fit is
// dropped. Rows are copied whole, so cardCount alone tells how many entries of a row are valid.
void AppendPlay(CardSearchResult& list, const CardSearchResult& more) {
    for (BYTE i = 0; i < more.searchCount && list.searchCount < MAX_SEARCH_COUNT; ++i) {
        list.cardCount[list.searchCount] = more.cardCount[i];
        std::memcpy(list.cards[list.searchCount], more.cards[i], MAX_CARD_COUNT);
        ++list.searchCount;
    }
}

} // namespace

// --- voices ---

void CClientEngine::PlayVoice(WORD chair, const char* name, int kind) {
    // An unknown chair or a missing player object drops the sound quietly, so callers need no
    // check of their own.
    if (chair >= GAME_PLAYER || name == nullptr || m_player == nullptr) {
        return;
    }
    const std::string folder = Utf16ToUtf8(std::u16string(GetProgramFolder().GetString()));
    char path[260];
    // Kind 2 ignores the voice set and reads straight from the Sound folder. The others go through
    // the chair's set: the name 1_3 as kind 1 with set 0 becomes Sound\1\cardvalue\1_3.ogg.
    if (kind == 2) {
        std::snprintf(path, sizeof path, "%s\\Tamberly\\Sound\\%s.ogg", folder.c_str(), name);
    } else {
        std::snprintf(path, sizeof path, "%s\\Tamberly\\Sound\\%d\\%s\\%s.ogg", folder.c_str(),
                      m_voiceSet[chair] + 1, kind == 0 ? "cardtype" : "cardvalue", name);
    }
    // A nonzero result is taken as an opened file; on 0 nothing is played and the game goes on.
    if (m_player->OpenPlayerFile(path, 1000) != 0) {
        m_player->PlayPlayer();
    }
}

void CClientEngine::PlayCardTypeVoice(WORD chair, const BYTE cards[], BYTE count) {
    if (chair >= GAME_PLAYER || count == 0) {
        return;
    }
    char name[32];
    // Singles and pairs name the card value, which is the low four bits: 0x13 & 0x0F is 3, giving
    // 1_3 or 2_3. The other types name the shape, and a type without a case stays silent.
    switch (m_logic.GetCardType(cards, count)) {
    case CT_SINGLE:
        std::snprintf(name, sizeof name, "1_%d", cards[0] & 0x0F);
        PlayVoice(chair, name, 1);
        break;
    case CT_PAIR:
        std::snprintf(name, sizeof name, "2_%d", cards[0] & 0x0F);
        PlayVoice(chair, name, 1);
        break;
    case CT_THREE:
        PlayVoice(chair, "sanzhang", 0);
        break;
    case CT_STRAIGHT:
        PlayVoice(chair, "danshun", 0);
        break;
    case CT_PAIR_STRAIGHT:
        PlayVoice(chair, "shuangshun", 0);
        break;
    case CT_PLANE:
        // A six-card plane gets sanshun_1; a longer one, such as eight cards, gets one of the
        // other two at random.
        PlayVoice(chair, count > 6 ? (std::rand() % 2 == 0 ? "feijicb" : "sanshun_0") : "sanshun_1", 0);
        break;
    case CT_THREE_WITH_ONE:
        PlayVoice(chair, "sandaiyi", 0);
        break;
    case CT_THREE_WITH_PAIR:
        PlayVoice(chair, "sandaidui", 0);
        break;
    case CT_FOUR_WITH_TWO:
    case CT_FOUR_WITH_TWO_PAIRS:
        PlayVoice(chair, "sidaier", 0);
        break;
    case CT_BOMB:
        std::snprintf(name, sizeof name, "zhadan_%d", std::rand() % 2);
        PlayVoice(chair, name, 0);
        break;
    case CT_ROCKET:
        PlayVoice(chair, "huojian", 0);
        break;
    default:
        break;
    }
}

// The voice and effects of a play; cards sorted by value.
void CClientEngine::PlayEffectsOf(WORD chair, const BYTE cards[], BYTE count, bool follows) {
    // Works on a sorted copy, so the caller's cards keep their order. count must be at most
    // MAX_CARD_COUNT, the size of the copy.
    BYTE sorted[MAX_CARD_COUNT];
    std::memcpy(sorted, cards, count);
    m_logic.SortCardList(sorted, count, ST_BY_VALUE);
    const BYTE type = m_logic.GetCardType(sorted, count);
    // A leading play names its type, and a bomb or rocket does so even when it follows. An
    // ordinary follow, such as a pair on a pair, gets one of three guanpai voices instead.
    const bool typeVoice = !follows || type == CT_BOMB || type == CT_ROCKET ||
                           (type == CT_THREE_WITH_ONE && count > 4) ||
                           (type == CT_THREE_WITH_PAIR && count > 5);
    if (typeVoice) {
        PlayCardTypeVoice(chair, sorted, count);
    } else {
        char name[32];
        std::snprintf(name, sizeof name, "guanpai_%d", std::rand() % 3);
        PlayVoice(chair, name, 0);
    }
    if (type == CT_PLANE) {
        PlayVoice(chair, "airplane", 2);
        m_view.ShowPlaneAnimation(true);
    }
    // The rest is for bombs and rockets, the two types that raise the multiplier.
    if (type != CT_BOMB && type != CT_ROCKET) {
        return;
    }
    PlayVoice(chair, type == CT_ROCKET ? "rocket" : "bomb", 2);
    ++m_state.bombCount;
    // The product is an int and is capped before it is narrowed: 1 becomes 2, then 4, and 32768
    // becomes 65535 instead of wrapping to 0.
    m_state.bombMultiple = static_cast<WORD>(std::min(m_state.bombMultiple * 2, 0xFFFF));
    UpdateMultiplier();
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // The loop runs over view seats, so the playing chair is converted before it is left out.
        if (seat != SeatOf(chair)) {
            m_view.CharacterScared(seat);
        }
    }
    if (type == CT_ROCKET) {
        m_view.ShowRocketAnimation(true, SeatOf(chair));
    } else {
        m_view.ShowBombAnimation(true);
    }
}

// --- the own turn ---

void CClientEngine::FillHints() {
    const WORD me = Me();
    m_state.hintIndex = 0;
    // Old hints go first, so the early return below leaves an empty list rather than the plays of
    // an earlier turn.
    m_state.hintResult = {};
    if (!IsChair(me)) {
        return;
    }
    BYTE hand[MAX_CARD_COUNT];
    const BYTE count = m_state.handCount[me];
    std::memcpy(hand, m_state.handCards[me], count);
    m_logic.SortCardList(hand, count, ST_BY_VALUE);
    // turnCards and turnCount must already describe the play to beat. With turnCount 0 the result
    // serves as leads, which AutoPlayCards depends on.
    if (m_logic.FindBeatingPlays(hand, count, m_state.turnCards, m_state.turnCount, &m_state.hintResult) ==
        0) {
        m_state.hintResult = {};
    }
}

// currentChair, the game status, turnCards and turnCount must be set before this call, since
// CanPlayRaisedCards and FillHints read them. Cards raised in advance count at once: the play
// button starts enabled if they already make a legal play.
void CClientEngine::BeginOwnTurn(bool canPass) {
    Activate();
    for (UINT id : {IDC_OUT_CARD, IDC_PASS_CARD, IDC_OUT_PROMPT}) {
        m_view.ShowButton(id, true);
    }
    m_view.EnableButton(IDC_OUT_PROMPT, true);
    m_view.EnableButton(IDC_PASS_CARD, canPass);
    m_view.EnableButton(IDC_OUT_CARD, CanPlayRaisedCards());
    FillHints();
}

// Play and pass are disabled as well as hidden, because AutoPlayCards looks at the enabled state
// of the play button and must not find one left over from the last turn.
void CClientEngine::HidePlayButtons() {
    for (UINT id : {IDC_OUT_CARD, IDC_PASS_CARD, IDC_OUT_PROMPT}) {
        m_view.ShowButton(id, false);
    }
    m_view.EnableButton(IDC_OUT_CARD, false);
    m_view.EnableButton(IDC_PASS_CARD, false);
}

// Decides whether the raised cards may be played now: it must be the own turn in GS_PLAY, and the
// cards must form a valid type that leads or beats turnCards. They are sorted in a copy, so the
// row on screen is not disturbed.
bool CClientEngine::CanPlayRaisedCards() {
    if (!IsChair(Me()) || m_state.currentChair != Me() || GetGameStatus() != GS_PLAY) {
        return false;
    }
    BYTE raised[MAX_CARD_COUNT];
    const BYTE count = m_view.m_handRow[OWN_SEAT].GetRaisedCards(raised, MAX_CARD_COUNT);
    if (count == 0) {
        return false;
    }
    m_logic.SortCardList(raised, count, ST_BY_VALUE);
    if (m_logic.GetCardType(raised, count) == CT_INVALID) {
        return false;
    }
    // The play to beat goes first and the new one second, with the counts in the same order;
    // swapping them would ask the opposite question.
    return m_state.turnCount == 0 || m_logic.CompareCard(m_state.turnCards, raised, m_state.turnCount, count);
}

// Also clears the cached quick-select plays, so it has to run after the hand changes; otherwise
// the next press could raise cards already played. With an empty hand it returns early and leaves
// both buttons and cache as they were.
void CClientEngine::UpdateQuickSelectButtons() {
    const WORD me = Me();
    if (GetMeUserItem() == nullptr || !Playing() || !IsChair(me) || m_state.handCount[me] == 0) {
        return;
    }
    BYTE hand[MAX_CARD_COUNT];
    const BYTE count = m_state.handCount[me];
    std::memcpy(hand, m_state.handCards[me], count);
    m_logic.SortCardList(hand, count, ST_BY_VALUE);
    // The order here is the button order and must match the kinds in OnQuickSelect. The joker test
    // looks at the first two cards only, which works because sorting by value puts the jokers in
    // front.
    const bool found[QUICK_KINDS] = {
        count >= 2 && hand[0] == BIG_JOKER && hand[1] == SMALL_JOKER,
        m_logic.FindSameValueSets(hand, count, 0, 4) != 0,
        m_logic.FindPlanesWithWings(hand, count) != 0,
        m_logic.FindConsecutiveSets(hand, count, 0, 2, 0) != 0,
        m_logic.FindConsecutiveSets(hand, count, 0, 1, 0) != 0,
        m_logic.FindSetsWithKickers(hand, count, 0, 3, 1) != 0 ||
            m_logic.FindSetsWithKickers(hand, count, 0, 3, 2) != 0,
    };
    for (int kind = 0; kind < QUICK_KINDS; ++kind) {
        m_view.EnableButton(IDC_QUICK_SELECT + kind, found[kind]);
    }
    m_state.quickKind = -1;
    m_state.quickIndex = 0;
    m_state.quickResult = {};
}

// The first press of a kind searches the hand and caches the plays; further presses of the same
// kind step through that list without a new search.
LRESULT CClientEngine::OnQuickSelect(WPARAM wParam, LPARAM) {
    const WORD me = Me();
    const int kind = static_cast<int>(wParam);
    // A press is ignored while the row on screen and the stored hand differ in size, because plays
    // are searched in the stored hand but raised in the row.
    if (kind >= QUICK_KINDS || !IsChair(me) ||
        m_view.m_handRow[OWN_SEAT].GetCardCount() != m_state.handCount[me]) {
        return 0;
    }
    BYTE hand[MAX_CARD_COUNT];
    const BYTE count = m_state.handCount[me];
    std::memcpy(hand, m_state.handCards[me], count);
    m_logic.SortCardList(hand, count, ST_BY_VALUE);
    // The next hint starts again from the first play, since this selection replaces the raised
    // cards.
    m_state.hintIndex = 0;
    CardSearchResult& list = m_state.quickResult;
    if (kind != m_state.quickKind) {
        m_state.quickIndex = 0;
        list = {};
        switch (kind) {
        case 0:
            if (count >= 2 && hand[0] == BIG_JOKER && hand[1] == SMALL_JOKER) {
                list.searchCount = 1;
                list.cardCount[0] = 2;
                list.cards[0][0] = BIG_JOKER;
                list.cards[0][1] = SMALL_JOKER;
            }
            break;
        case 1:
            m_logic.FindSameValueSets(hand, count, 0, 4, &list);
            break;
        case 2:
            m_logic.FindPlanesWithWings(hand, count, &list);
            break;
        case 3:
            m_logic.FindConsecutiveSets(hand, count, 0, 2, 0, &list);
            break;
        case 4:
            m_logic.FindConsecutiveSets(hand, count, 0, 1, 0, &list);
            break;
        default: {
            m_logic.FindSetsWithKickers(hand, count, 0, 3, 1, &list);
            // Triplets with a pair are searched into a list of their own and appended, so those
            // with a single card come first.
            CardSearchResult pairs = {};
            m_logic.FindSetsWithKickers(hand, count, 0, 3, 2, &pairs);
            AppendPlay(list, pairs);
            break;
        }
        }
        m_state.quickKind = kind;
    }
    CCardControl& row = m_view.m_handRow[OWN_SEAT];
    if (list.searchCount > 0) {
        // With three plays, successive presses raise entries 0, 1, 2 and then 0 again.
        const BYTE index = static_cast<BYTE>(m_state.quickIndex % list.searchCount);
        row.RaiseCards(list.cards[index], list.cardCount[index]);
        m_state.quickIndex = static_cast<BYTE>((index + 1) % list.searchCount);
        // Outside the own turn cards can still be raised in advance, but the play button is left
        // alone.
        if (IsMyTurn()) {
            m_view.EnableButton(IDC_OUT_CARD, CanPlayRaisedCards());
        }
    } else {
        row.LowerAll();
        if (IsMyTurn()) {
            m_view.EnableButton(IDC_OUT_CARD, false);
        }
    }
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnHint(WPARAM, LPARAM) {
    const CardSearchResult& list = m_state.hintResult;
    // With no play to offer, the hint button acts as a pass, and OnPassCard makes its own checks.
    if (list.searchCount == 0) {
        return OnPassCard(0, 0);
    }
    const BYTE index = static_cast<BYTE>(m_state.hintIndex % list.searchCount);
    m_view.m_handRow[OWN_SEAT].RaiseCards(list.cards[index], list.cardCount[index]);
    m_view.EnableButton(IDC_OUT_CARD, CanPlayRaisedCards());
    Repaint();
    m_state.hintIndex = static_cast<BYTE>((index + 1) % list.searchCount);
    return 0;
}

LRESULT CClientEngine::OnOutCard(WPARAM, LPARAM) {
    if (!m_view.IsButtonUsable(IDC_OUT_CARD) || !Playing() || !IsChair(Me())) {
        return 0;
    }
    const WORD me = Me();
    // Must come before the fly-in and the new history entry, because it refills the played rows
    // and pass marks from the current round.
    HideLastRound();
    KillGameClock(IDI_OUT_CARD);
    m_state.timeoutCount = 0;
    m_state.currentChair = NO_CHAIR;
    m_state.hintIndex = 0;
    m_state.hintResult = {};
    HidePlayButtons();

    auto request = ZeroedRecord<OutCardRequest>();
    CCardControl& hand = m_view.m_handRow[OWN_SEAT];
    // The raised cards are read here because RemoveRaisedCards below takes them out of the row.
    const BYTE count = hand.GetRaisedCards(request.cards, MAX_CARD_COUNT);
    request.cardCount = count;
    m_logic.SortCardList(request.cards, count, ST_BY_VALUE);
    hand.RemoveRaisedCards();
    m_view.m_playedRow[OWN_SEAT].StartFlyIn(request.cards, count);
    BYTE& held = m_state.handCount[me];
    // held refers to the count in m_state. If the stored hand lacks the cards the count still
    // drops, but stops at 0: 2 held and 3 played gives 0, not 255.
    if (m_logic.RemoveCards(request.cards, count, m_state.handCards[me], held)) {
        held = static_cast<BYTE>(held - count);
    } else {
        held = static_cast<BYTE>(held > count ? held - count : 0);
    }
    UpdateQuickSelectButtons();
    // turnCount still describes the play being answered, so a nonzero value means this one
    // follows.
    PlayEffectsOf(me, request.cards, count, m_state.turnCount != 0);
    m_playHistory.RecordPlay(me, request.cards, count);
    // Only the count byte and the cards in use are sent, so a three-card play takes 4 bytes.
    SendSocketData(SUB_C_OUT_CARD, &request, static_cast<WORD>(1 + count));
    Repaint();
    return 0;
}

// Leaves timeoutCount as it is, unlike OnOutCard, so passes made by the clock add up towards
// trustee.
LRESULT CClientEngine::OnPassCard(WPARAM, LPARAM) {
    if (!m_view.IsButtonUsable(IDC_PASS_CARD) || !Playing() || !IsChair(Me())) {
        return 0;
    }
    HideLastRound();
    KillGameClock(IDI_OUT_CARD);
    m_state.currentChair = NO_CHAIR;
    m_state.hintIndex = 0;
    m_state.hintResult = {};
    HidePlayButtons();
    m_view.ShowButton(IDC_OUT_PROMPT, false);
    m_playHistory.RecordPass(Me());
    m_view.SetPassMark(OWN_SEAT, 1);
    // Lowers whatever was raised, so that a choice made for this turn is not carried into the
    // next.
    m_view.m_handRow[OWN_SEAT].LowerAll();
    Repaint();
    PlayVoice(Me(), "buguan", 0);
    SendSocketData(SUB_C_PASS_CARD);
    return 0;
}

// Tries the moves in a fixed order: raised cards if they are legal, then the first hint when
// leading or under trustee, then a pass. Returns false when it is not the own turn, or when
// leading without a hint.
bool CClientEngine::AutoPlayCards() {
    if (GetGameStatus() != GS_PLAY || !IsMyTurn()) {
        return false;
    }
    if (m_view.IsButtonEnabled(IDC_OUT_CARD)) {
        OnOutCard(0, 0);
        return true;
    }
    if ((m_state.turnCount == 0 || m_state.trusteeOn) && m_state.hintResult.searchCount > 0) {
        m_view.m_handRow[OWN_SEAT].RaiseCards(m_state.hintResult.cards[0], m_state.hintResult.cardCount[0]);
        // OnOutCard checks the play button, so its state must be brought up to date with the cards
        // just raised.
        m_view.EnableButton(IDC_OUT_CARD, CanPlayRaisedCards());
        OnOutCard(0, 0);
        return true;
    }
    if (m_state.turnCount != 0) {
        OnPassCard(0, 0);
        return true;
    }
    return false;
}

// --- answers ---

LRESULT CClientEngine::OnStart(WPARAM, LPARAM) {
    KillGameClock(IDI_START_GAME);
    m_view.ResetGameView();
    m_view.ShowButton(IDC_SHOW_CARD, true);
    // In look-on mode the view is reset but no ready message goes out.
    if (Playing()) {
        SendUserReady(nullptr, 0);
    }
    return 0;
}

LRESULT CClientEngine::OnStartShowCard(WPARAM, LPARAM) {
    KillGameClock(IDI_START_GAME);
    m_view.ResetGameView();
    m_view.ShowButton(IDC_SHOW_CARD, false);
    m_view.SetShowCardMark(OWN_SEAT, 1);
    if (Playing()) {
        BYTE fromStart = 0;
        // Sends 0 for showing from the start, where OnShowCard sends the number of cards in the
        // row. It goes out ahead of the ready message.
        SendSocketData(SUB_C_SHOW_CARD, &fromStart, 1);
        SendUserReady(nullptr, 0);
    }
    return 0;
}

LRESULT CClientEngine::OnShowCard(WPARAM, LPARAM) {
    if (!m_view.IsButtonUsable(IDC_SHOW_CARD) || !Playing()) {
        return 0;
    }
    m_view.ShowButton(IDC_SHOW_CARD, false);
    m_view.SetShowCardMark(OWN_SEAT, 1);
    BYTE dealt = m_view.m_handRow[OWN_SEAT].GetCardCount();
    SendSocketData(SUB_C_SHOW_CARD, &dealt, 1);
    return 0;
}

// The answer is wParam cut to one byte; the clock calls this with 2 when the player has not
// answered. Clock and buttons are cleared in look-on mode too, but nothing is sent.
LRESULT CClientEngine::OnCallBanker(WPARAM wParam, LPARAM) {
    KillGameClock(IDI_CALL_BANKER);
    m_view.ShowButton(IDC_CALL_BANKER, false);
    m_view.ShowButton(IDC_NO_CALL_BANKER, false);
    if (Playing()) {
        BYTE answer = static_cast<BYTE>(wParam);
        SendSocketData(SUB_C_CALL_BANKER, &answer, 1);
    }
    return 0;
}

LRESULT CClientEngine::OnRobBanker(WPARAM wParam, LPARAM) {
    KillGameClock(IDI_ROB_BANKER);
    m_view.ShowButton(IDC_ROB_BANKER, false);
    m_view.ShowButton(IDC_NO_ROB, false);
    if (Playing()) {
        BYTE answer = static_cast<BYTE>(wParam);
        SendSocketData(SUB_C_ROB_BANKER, &answer, 1);
    }
    return 0;
}

LRESULT CClientEngine::OnDouble(WPARAM wParam, LPARAM) {
    KillGameClock(IDI_DOUBLE);
    m_view.ShowButton(IDC_DOUBLE, false);
    m_view.ShowButton(IDC_NO_DOUBLE, false);
    if (Playing()) {
        BYTE answer = static_cast<BYTE>(wParam);
        SendSocketData(SUB_C_DOUBLE, &answer, 1);
    }
    return 0;
}

LRESULT CClientEngine::OnCheckOutButton(WPARAM, LPARAM) {
    m_view.EnableButton(IDC_OUT_CARD, CanPlayRaisedCards());
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnSortCard(WPARAM wParam, LPARAM) {
    // Records the mode without rearranging the hand. The next ordinary press then sorts by value,
    // because the toggle below turns any mode other than ST_BY_VALUE into it.
    if (wParam == ST_KEEP_ORDER) {
        if (m_state.sortMode != ST_KEEP_ORDER) {
            m_state.sortMode = ST_KEEP_ORDER;
            m_view.SetButtonPicture(IDC_SORT_CARD, u"BT_SORT_CARD_ORDER");
        }
        return 0;
    }
    m_state.sortMode = m_state.sortMode == ST_BY_VALUE ? ST_BY_BLOCK_SIZE : ST_BY_VALUE;
    const WORD me = Me();
    if (IsChair(me)) {
        CCardControl& row = m_view.m_handRow[OWN_SEAT];
        BYTE raised[MAX_CARD_COUNT];
        // The raised cards are noted before SetOwnHand lays out the row and are raised again
        // afterwards, so sorting keeps the player's selection.
        const BYTE raisedCount = row.GetRaisedCards(raised, MAX_CARD_COUNT);
        SetOwnHand(m_state.sortMode);
        row.RaiseCards(raised, raisedCount);
    }
    // BT_SORT_CARD_ORDER goes with the modes from which the next press sorts by value.
    m_view.SetButtonPicture(IDC_SORT_CARD,
                            m_state.sortMode == ST_BY_VALUE ? u"BT_SORT_CARD_COUNT" : u"BT_SORT_CARD_ORDER");
    Repaint();
    return 0;
}

// The count is cleared in both directions, so once trustee is switched off it takes three more
// time-outs to bring it back.
LRESULT CClientEngine::OnTrustee(WPARAM, LPARAM) {
    m_state.timeoutCount = 0;
    m_state.trusteeOn = !m_state.trusteeOn;
    m_view.ShowButton(IDC_STOP_TRUSTEE, m_state.trusteeOn);
    m_view.EnableButton(IDC_STOP_TRUSTEE, m_state.trusteeOn);
    m_view.ShowButton(IDC_START_TRUSTEE, !m_state.trusteeOn);
    m_view.EnableButton(IDC_START_TRUSTEE, !m_state.trusteeOn);
    Repaint();
    return 0;
}

// --- last round ---

void CClientEngine::ShowRound(bool previous) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        BYTE cards[MAX_CARD_COUNT];
        const BYTE state =
            previous ? m_playHistory.GetPreviousState(chair) : m_playHistory.GetCurrentState(chair);
        const BYTE count = previous ? m_playHistory.GetPreviousCards(chair, cards, MAX_CARD_COUNT)
                                    : m_playHistory.GetCurrentCards(chair, cards, MAX_CARD_COUNT);
        m_view.SetPassMark(seat, state == PLAY_PASSED ? 1 : 0);
        // A chair that did not play gets a count of 0, which empties its row whatever the cards
        // buffer holds.
        m_view.m_playedRow[seat].SetCardData(cards, state == PLAY_CARDS ? count : 0);
    }
}

LRESULT CClientEngine::OnLastRound(WPARAM, LPARAM) {
    if (m_state.lastRoundShown) {
        HideLastRound();
        return 0;
    }
    ShowRound(true);
    SetTimer(IDI_LAST_ROUND, PAUSE_MS, nullptr);
    m_state.lastRoundShown = true;
    Repaint();
    return 0;
}

// Returns true only if the last round was showing. The timer is stopped here because the player
// can close the round before the 3 seconds are over.
bool CClientEngine::HideLastRound() {
    if (!m_state.lastRoundShown) {
        return false;
    }
    m_state.lastRoundShown = false;
    KillTimer(IDI_LAST_ROUND);
    ShowRound(false);
    Repaint();
    return true;
}

// --- clocks ---

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    // Other clock ids are reported as not handled.
    if (clockId < IDI_OUT_CARD || clockId > IDI_DOUBLE) {
        return false;
    }
    const bool own = Playing() && chair == Me();
    // Signed, so that a clock length of 0 gives a limit of -1; compared as unsigned, that would
    // become a huge number.
    const int left = static_cast<int>(secondsLeft);
    auto warn = [&] {
        if (own && secondsLeft <= WARN_SECONDS) {
            PlaySound(u"GAME_WARN");
        }
    };
    switch (clockId) {
    case IDI_OUT_CARD: {
        if (!Playing()) {
            return true;
        }
        // Trustee lets a moment pass before it plays: on a 20-second clock it acts once 18 or
        // fewer are left.
        const bool trusteeAnswer = m_state.trusteeOn && left < m_state.clocks.playSeconds - 1;
        if (own && (secondsLeft == 0 || trusteeAnswer)) {
            // Only a clock that reaches 0 without trustee counts. The third time OnTrustee
            // switches it on, so the test below already sees it and plays instead of passing.
            if (!m_state.trusteeOn && secondsLeft == 0 && m_state.timeoutCount < 3 &&
                ++m_state.timeoutCount == 3) {
                OnTrustee(0, 0);
            }
            // Without trustee a time-out passes when there is a play to beat, even if playable
            // cards are raised. A leading player goes to AutoPlayCards instead.
            if (!m_state.trusteeOn && m_state.turnCount != 0) {
                OnPassCard(0, 0);
            } else {
                AutoPlayCards();
            }
        } else {
            warn();
        }
        return true;
    }
    case IDI_START_GAME:
        // A player who does not start in time leaves the game. WM_CLOSE is posted, not sent, so
        // this tick finishes before the window closes.
        if (own && secondsLeft == 0) {
            if (CWnd* main = AfxGetMainWnd()) {
                main->PostMessage(WM_CLOSE);
            }
        } else {
            warn();
        }
        return true;
    default: {
        const BYTE length = clockId == IDI_CALL_BANKER  ? m_state.clocks.callSeconds
                            : clockId == IDI_ROB_BANKER ? m_state.clocks.robSeconds
                                                        : m_state.clocks.doubleSeconds;
        // Uses the same trustee delay as the play clock, with the length of the phase at hand.
        // Ticks for another chair end here without an answer.
        if (secondsLeft == 0 || (m_state.trusteeOn && left < length - 1)) {
            if (own) {
                if (clockId == IDI_CALL_BANKER) {
                    OnCallBanker(2, 0);
                } else if (clockId == IDI_ROB_BANKER) {
                    OnRobBanker(2, 0);
                } else {
                    OnDouble(2, 0);
                }
            }
        } else {
            warn();
        }
        return true;
    }
    }
}

} // namespace Vizu
