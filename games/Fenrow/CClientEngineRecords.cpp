// The server's game records: the deal, the calls, the banker and the bottom, the plays and the end.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Fenrow {

namespace {

// Each level shown gets three frames, so 39 frames cover thirteen levels, such as 2 to 14.
// OnSubGameEnd brings levels from 15 up back by modulo 13: 15 becomes 2.
constexpr BYTE LEVEL_FRAMES_PER_DIGIT = 3;
constexpr LONG LEVEL_FRAMES_MOST = 39;
constexpr BYTE LEVEL_WRAP_FROM = 15;
constexpr BYTE LEVEL_WRAP = 13;

} // namespace

// Opens a round: what is on screen is reset first, then levels, banker and cards are stored, and
// the deal timer starts last. The cards wait in m_dealCards while m_handCards starts empty; a
// looker takes the whole deal over later, in OnSubCallWindow or OnSubBankerInfo.
bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    CTableView& view = m_tableView;
    HideCallButtons(true);
    for (CGdipButton& arrow : view.m_btArrows) {
        arrow.ShowWindow(SW_SHOW);
        arrow.EnableWindow(FALSE);
    }
    KillTimer(IDT_ANIMATION);
    if (IsLookonMode()) {
        OnEngineReset();
    }
    std::memcpy(&view.m_taskInfo, &record.task, sizeof view.m_taskInfo);
    // The copied text may fill its array to the end, so the last place is set to zero to keep it
    // terminated.
    view.m_taskInfo.szText[TASK_TEXT_CHARS - 1] = 0;
    view.m_taskShown = 1;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        view.SetUserDynamicAvatarBegin(seat);
    }
    view.RestartViewTimer();
    std::memset(view.m_backCount, 0, sizeof view.m_backCount);
    TakeChairFlags(record.cbChairFlags);
    TakeGender(record.cbGender);
    StartAnimation(ANI_GAME_START);
    view.m_btStart.ShowWindow(SW_HIDE);
    m_dealIndex = 0;
    m_handCount = 0;
    std::memset(m_handCards, 0, sizeof m_handCards);
    KillTimer(IDT_READY_CHECK);
    KillGameClock(IDI_KICK);
    m_allowLookonCards = record.dwAllowLookon;
    view.m_gameRunning = 1;
    view.m_callSnapshot = 1;
    view.m_bankerChair = record.wBankerChair;
    view.m_teamLevels[0] = StoredLevel(record.cbLevel[0]);
    view.m_teamLevels[1] = StoredLevel(record.cbLevel[1]);
    // A round can begin without a banker; OnSubBankerInfo then fills in the chair and its view
    // seat.
    if (record.wBankerChair != INVALID_CHAIR) {
        view.m_bankerViewChair = SeatOf(record.wBankerChair);
    }
    SetRuleLevel(view.m_teamLevels[record.wBankerChair & 1]);
    m_dealCount = DEAL_COUNT;
    std::copy_n(record.cbCardData, DEAL_COUNT, m_dealCards);
    Repaint();
    PlayVoice(MeChair(), "start.ogg");
    view.m_callPanelShown = 1;
    SetTimer(IDT_DEAL, DEAL_INTERVAL);
    return true;
}

// Takes over a call of trumps. The view must keep the previous caller and colour until the voices
// are chosen; stored earlier, each call would look like a repeat of itself.
bool CClientEngine::OnSubCallTrump(const CallTrumpRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wCallChair;
    m_callCount = record.cbCount;
    std::memset(m_callCards, 0, sizeof m_callCards);
    std::copy_n(record.cbCards, m_callCount, m_callCards);
    HideCallButtons(false);
    // The same chair has named the same colour again. The mark goes into the third place after the
    // cards are copied, as the clearing above would wipe it.
    if (view.m_callerChair == chair && view.m_trumpColor == record.cbColor) {
        m_callCards[2] = 0xFF;
        PlayVoiceVariant(chair, "dingzhu", 2);
    }
    // Two cards over a standing call get the fanzhu voice; a first call or a single card is named
    // by its colour. The upper four bits are the index, so 0x20 gives show_heart.ogg, and they
    // must lie between 0 and 4.
    if (m_callCount == 2 && view.m_callerChair != INVALID_CHAIR) {
        PlayVoiceVariant(chair, "fanzhu", 3);
    } else {
        static constexpr const char* SUIT_VOICES[] = {"show_diomand.ogg", "show_club.ogg", "show_heart.ogg",
                                                      "show_spade.ogg", "show_nt.ogg"};
        PlayVoice(chair, SUIT_VOICES[record.cbColor >> 4]);
    }
    view.m_trumpColor = record.cbColor;
    m_ruleLogic.SetTrumpColor(record.cbColor);
    view.m_callerChair = chair;
    view.m_callerViewChair = SeatOf(chair);
    const WORD seat = view.m_callerViewChair;
    view.m_tableCount[seat] = m_callCount;
    view.m_callCardCount = m_callCount;
    // CALL_COUNT places are copied whatever the call's length, so the zeros behind a short call
    // overwrite cards of a longer one.
    std::copy_n(m_callCards, CALL_COUNT, view.m_tableCards[seat]);
    UpdateCallButtons();
    Repaint();
    return true;
}

// Starts the clock for calling. A looker stops the deal timer and takes the dealt cards in one
// step, so its hand does not depend on how far the dealing had got.
bool CClientEngine::OnSubCallWindow() {
    SetGameClock(MeChair(), IDI_CALL, CALL_SECONDS);
    SetGameStatus(GS_CALLED);
    if (IsLookonMode()) {
        KillTimer(IDT_DEAL);
        TakeHand(m_dealCards, m_dealCount);
    }
    Repaint();
    return true;
}

// Ends the calling and shows the bottom to the banker. A looker's hand is taken over first,
// because the bottom is appended at m_handCount, which has to be the end of the full deal by then.
bool CClientEngine::OnSubBankerInfo(const BankerRecord& record) {
    CTableView& view = m_tableView;
    view.m_callPanelShown = 0;
    HideCallButtons(false);
    view.m_backCount[0] = DEAL_COUNT;
    view.m_noticeKind = 1;
    SetGameStatus(GS_BURY);
    if (IsLookonMode()) {
        KillTimer(IDT_DEAL);
        TakeHand(m_dealCards, m_dealCount);
    }
    view.ClearTable();
    TakeChairFlags(record.cbChairFlags);
    if (view.m_bankerChair == INVALID_CHAIR) {
        view.m_bankerChair = record.wBankerChair;
        view.m_bankerViewChair = SeatOf(record.wBankerChair);
    }
    PlayVoice(record.wBankerChair, "banker.ogg");
    if (IsOwnChair(view.m_bankerChair)) {
        std::copy_n(record.cbBottom, record.cbBottomCount, m_handCards + m_handCount);
        m_handCount = static_cast<BYTE>(m_handCount + record.cbBottomCount);
        if (!IsLookonMode()) {
            view.m_btBury.ShowWindow(SW_SHOW);
        }
        // The bottom was put behind the cards held, so the hand is sorted again: the rule logic's
        // searches need equal cards and colours side by side.
        m_ruleLogic.SortCardList(m_handCards, nullptr, m_handCount);
        ShowHandCards(record.cbBottom, record.cbBottomCount);
    } else {
        m_ruleLogic.SortCardList(m_handCards, nullptr, m_handCount);
        RefreshHandCards();
    }
    StartBuryClock(view.m_bankerChair);
    Repaint();
    return true;
}

// Starts the play with the lead chair as m_currentChair. Each seat's card backs are set to
// DEAL_COUNT here, and OnSubOutCard lowers them play by play.
bool CClientEngine::OnSubPlayBegin(const PlayBeginRecord& record) {
    CTableView& view = m_tableView;
    KillTimer(IDT_ANIMATION);
    std::fill(std::begin(view.m_backCount), std::end(view.m_backCount), DEAL_COUNT);
    m_currentChair = record.wLeadChair;
    SetGameStatus(GS_PLAY);
    StartPlayClock(m_currentChair);
    view.RestartViewTimer();
    view.m_lastTrickSnapshot = 1;
    view.m_btLastTrick.EnableWindow(FALSE);
    view.m_btShowBottom.EnableWindow(TRUE);
    if (IsOwnChair(m_currentChair) && !IsLookonMode()) {
        UpdateOutButton();
    }
    PlayVoice(m_currentChair, "banker_select.ogg");
    return true;
}

// Books one play. When m_leadCount is zero the play opens a trick and its cards become
// m_leadCards, which the follow search uses; dwTrickOver sets the count back to zero, so the next
// play leads again.
bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wOutChair;
    const BYTE count = record.cbCount;
    const bool ownPlayer = IsOwnChair(chair);
    // A looker rejects a play of its player that finds none of its cards, before anything changes.
    if (ownPlayer && IsLookonMode()) {
        // RemoveCards rewrites the hand it is given, so the test runs on a copy. It returns the
        // number of cards found, and also zero when the hand is shorter than the play.
        BYTE copy[HAND_COUNT];
        std::copy_n(m_handCards, HAND_COUNT, copy);
        if (m_ruleLogic.RemoveCards(record.cbCards, count, copy, m_handCount) == 0) {
            return false;
        }
    }
    view.m_noticeKind = 0;
    m_trickOver = 0;
    TakeChairFlags(record.cbChairFlags);
    m_currentChair = record.wNextChair;
    if (IsOwnChair(m_currentChair) && !IsLookonMode()) {
        ActiveTovrel();
        UpdateOutButton();
    }
    KillGameClock(IDI_PLAY);
    if (ownPlayer) {
        // The looker's copy of the hand is reduced here; a seated player's m_handCards is left as
        // it is by this record.
        if (IsLookonMode()) {
            RemoveFromHand(record.cbCards, count);
            RefreshHandCards();
        }
        view.m_btOutCard.ShowWindow(SW_HIDE);
    }
    const WORD seat = SeatOf(chair);
    // The count stops at zero instead of wrapping as a BYTE: 3 backs less 5 cards give 0, not 254.
    view.m_backCount[seat] =
        static_cast<BYTE>(view.m_backCount[seat] > count ? view.m_backCount[seat] - count : 0);
    view.m_backsShown = 1;
    const BYTE type = m_ruleLogic.GetCardType(record.cbCards, count);
    if (m_leadCount == 0) {
        m_leadCount = count;
        std::memset(m_leadCards, 0, sizeof m_leadCards);
        std::copy_n(record.cbCards, count, m_leadCards);
        // The old trick has to be moved before ClearTrick, or there would be nothing left to show
        // as the last one.
        MoveTrickToPrevious();
        ClearTrick();
        view.ClearTable();
        AnnounceLead(chair, record.cbCards, count, type);
    }
    if (std::all_of(std::begin(m_prevTrickCount), std::end(m_prevTrickCount),
                    [](BYTE n) { return n != 0; })) {
        view.m_btLastTrick.EnableWindow(TRUE);
    }
    AnnounceJokers(chair, record.cbCards, count);
    // While the last trick is on show, the new cards are stored below but not drawn over it.
    if (m_showingLastTrick == 0) {
        ShowSeatCards(chair, record.cbCards, count);
        Repaint();
    }
    m_trickCount[chair] = count;
    std::memset(m_trickCards[chair], 0, PLAY_COUNT);
    std::copy_n(record.cbCards, count, m_trickCards[chair]);
    // The closing play was stored just above, so it belongs to the trick moved here. With
    // m_leadCount at zero the follow search below is skipped, as the next chair has nothing to
    // answer.
    if (record.dwTrickOver != 0) {
        m_trickOver = 1;
        m_leadCount = 0;
        std::memset(m_leadCards, 0, sizeof m_leadCards);
        MoveTrickToPrevious();
        Repaint();
    }
    if (IsOwnChair(m_currentChair) && m_leadCount != 0) {
        BYTE follow[HAND_COUNT]{};
        BYTE followCount = 0;
        m_ruleLogic.SearchFollowCards(m_handCards, m_handCount, m_leadCards, m_leadCount, follow,
                                      followCount);
        ShowHandCards(follow, followCount);
        if (!IsLookonMode()) {
            ActiveTovrel();
            UpdateOutButton();
        }
    }
    if (IsOwnChair(view.m_bankerChair)) {
        view.m_btShowBottom.EnableWindow(TRUE);
    }
    StartPlayClock(m_currentChair);
    return true;
}

// Chooses animation, voice and effect by the type of the lead. GetCardType reports a san lun as
// CT_THROW, so it is singled out inside that case.
void CClientEngine::AnnounceLead(WORD chair, const BYTE* cards, BYTE count, BYTE type) {
    CTableView& view = m_tableView;
    switch (type) {
    case CT_TRACTOR:
        StartAnimation(ANI_TRACTOR);
        PlayVoiceVariant(chair, "tractor", 2);
        PlayEffect("tractor.ogg");
        view.m_btLastTrick.EnableWindow(FALSE);
        return;
    case CT_THROW:
        if (m_ruleLogic.IsSanLun(cards, count)) {
            StartAnimation(ANI_SANLUN);
            PlayVoice(chair, "sanlun.ogg");
            PlayEffect("sanlun.ogg");
        } else {
            StartAnimation(ANI_THROW);
            PlayVoiceVariant(chair, "throw", 2);
            PlayEffect("throw.ogg");
        }
        view.m_btLastTrick.EnableWindow(FALSE);
        return;
    case CT_SINGLE:
    case CT_PAIR: {
        static constexpr const char* SUITS[] = {"diomand", "club", "heart", "spade"};
        const bool pair = type == CT_PAIR;
        const BYTE color = m_ruleLogic.GetCardColor(cards[0], false);
        // The colour's upper four bits name a plain suit: a pair of colour 0x20 gives two_heart. A
        // level card counts as trump whatever its suit, so it gets the diaozhu voice.
        if (color < COLOR_TRUMP) {
            PlayVoiceVariant(chair, (std::string(pair ? "two_" : "") + SUITS[color >> 4]).c_str(), 2);
        } else if (cards[0] == SMALL_JOKER) {
            pair ? PlayVoiceVariant(chair, "two_sJoker", 2) : PlayVoice(chair, "sJoker.ogg");
        } else if (cards[0] == BIG_JOKER) {
            pair ? PlayVoiceVariant(chair, "two_bJoker", 2) : PlayVoice(chair, "bJoker.ogg");
        } else {
            PlayVoice(chair, "diaozhu.ogg");
        }
        return;
    }
    default:
        return;
    }
}

// One joker, or two equal ones, get a joker voice. A mixed pair of jokers, or a joker among other
// cards, falls through to the deal sound.
void CClientEngine::AnnounceJokers(WORD chair, const BYTE* cards, BYTE count) {
    const auto only = [&](BYTE joker, BYTE n) {
        return count == n && std::all_of(cards, cards + count, [joker](BYTE card) { return card == joker; });
    };
    if (only(SMALL_JOKER, 2)) {
        PlayVoiceVariant(chair, "two_sJoker", 2);
    } else if (only(BIG_JOKER, 2)) {
        PlayVoiceVariant(chair, "two_bJoker", 2);
    } else if (only(SMALL_JOKER, 1)) {
        PlayVoice(chair, "sJoker.ogg");
    } else if (only(BIG_JOKER, 1)) {
        PlayVoice(chair, "bJoker.ogg");
    } else {
        PlayEffect("deal.ogg");
    }
}

// A looker behind the banker takes the buried cards out of its copy of the hand, which received
// the bottom in OnSubBankerInfo.
bool CClientEngine::OnSubBuryDone(const BuryDoneRecord& record) {
    m_tableView.m_noticeKind = 2;
    if (IsOwnChair(m_tableView.m_bankerChair) && IsLookonMode()) {
        RemoveFromHand(record.cbCards, record.cbCount);
        RefreshHandCards();
    }
    KillGameClock(IDI_BURY);
    return true;
}

// Puts the record's cards into the trick places. With m_leadCount at zero the trick there is
// complete and is kept as the previous one before the loop overwrites it.
bool CClientEngine::OnSubShowAllCards(const ShowAllRecord& record) {
    if (m_leadCount == 0) {
        MoveTrickToPrevious();
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_trickCount[chair] = record.cbCount[chair];
        std::memset(m_trickCards[chair], 0, PLAY_COUNT);
        std::copy_n(record.cbCards[chair], record.cbCount[chair], m_trickCards[chair]);
        if (m_showingLastTrick == 0) {
            ShowSeatCards(chair, record.cbCards[chair], record.cbCount[chair]);
        }
    }
    m_tableView.m_handCardControl.SetCards(nullptr, nullptr, 0);
    KillGameClock(IDI_PLAY);
    m_tableView.m_btOutCard.ShowWindow(SW_HIDE);
    return true;
}

// A total of zero starts the list of point cards afresh; otherwise the cards are appended at
// m_pointCardCount. The points are added last because the test needs the total from before this
// record.
bool CClientEngine::OnSubScoreCards(const ScoreCardsRecord& record) {
    CTableView& view = m_tableView;
    if (view.m_points == 0) {
        std::memset(view.m_pointCards, 0, sizeof view.m_pointCards);
        std::copy_n(record.cbCards, record.cbCount, view.m_pointCards);
        view.m_pointCardCount = record.cbCount;
    } else {
        std::copy_n(record.cbCards, record.cbCount, view.m_pointCards + view.m_pointCardCount);
        view.m_pointCardCount += record.cbCount;
    }
    view.m_points += record.cbPoints;
    Repaint();
    return true;
}

// Closes the round and prepares the result. The old levels are saved before they are replaced,
// because the last branch compares them: an unchanged level leads to the result buttons, a changed
// one to the level animation.
bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    CTableView& view = m_tableView;
    HideCallButtons(true);
    view.m_callPanelShown = 0;
    const BYTE levelsBefore[2] = {view.m_teamLevels[0], view.m_teamLevels[1]};
    std::memset(view.m_backCount, 0, sizeof view.m_backCount);
    view.m_teamLevels[0] = StoredLevel(record.cbLevel[0]);
    view.m_teamLevels[1] = StoredLevel(record.cbLevel[1]);
    KillTimer(IDT_ANIMATION);
    KillAllClocks();
    view.HideActionButtons();
    std::copy_n(record.cbBottom, BOTTOM_COUNT, view.m_bottomCards);
    view.m_callCardCount = 0;
    view.m_noticeKind = 0;
    view.m_handCardControl.SetCards(nullptr, nullptr, 0);

    const WORD me = MeChair();
    const int ownScore = record.sScore[me];
    view.m_resultScores[0] = ownScore;
    PlayEffect(ownScore > 0 ? "win.ogg" : "lose.ogg");
    // The partner two chairs on comes next, then the two opponents: for chair 1 of four the order
    // is 1, 3, 2, 0.
    view.m_resultScores[1] = record.sScore[(me + 2) % GAME_PLAYER];
    view.m_resultScores[2] = record.sScore[(me + 1) % GAME_PLAYER];
    view.m_resultScores[3] = record.sScore[(me + 3) % GAME_PLAYER];
    view.m_resultValue32 = static_cast<int>(record.dwResult[0]);
    view.m_resultValue36 = static_cast<int>(record.dwResult[1]);
    view.m_resultValue40 = static_cast<int>(record.dwResult[2]);
    view.m_resultValue44 = static_cast<int>(record.dwResult[3]);
    view.m_resultValue48 = static_cast<int>(record.dwResult[4]);
    view.m_resultValue52 = static_cast<int>(record.dwResult[5]);
    view.m_points = record.wPoints;
    view.m_lastScore = ownScore;
    m_matchOver = record.cbMatchOver;
    m_readyMode = record.cbReadyMode;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const bool ownSide = seat == 0 || seat == 2;
        // A seat wins when its side agrees with the sign of the own score. An own score of zero
        // counts as lost, so the other side then gets the winning avatars.
        if (ownSide == (ownScore > 0)) {
            view.SetUserDynamicAvatarWin(seat);
        } else {
            view.SetUserDynamicAvatarLose(seat);
        }
    }
    view.m_btLastTrick.ShowWindow(SW_HIDE);
    view.m_btShowBottom.ShowWindow(SW_HIDE);

    const WORD deciding = record.wDecidingChair;
    // Partners sit two chairs apart, so the low bit is the team: chairs 1 and 3 share index 1.
    const int team = deciding & 1;
    const bool decidingSide = IsOwnChair(deciding) || IsOwnChair((deciding + 2) % GAME_PLAYER);
    if (levelsBefore[team] == view.m_teamLevels[team]) {
        SetTimer(IDT_RESULT_BUTTONS, RESULT_DELAY);
        view.m_resultKind = decidingSide ? 3 : 4;
        if (m_matchOver != 0) {
            StartAnimation(ANI_FINAL);
        } else {
            SetGameClock(me, IDI_CONTINUE, m_continueSeconds);
        }
    } else {
        view.m_aniKind = ANI_LEVEL_CHANGE;
        view.m_aniFrame = 0;
        SetTimer(IDT_LEVEL_START, RESULT_DELAY);
        const LONG from = levelsBefore[team];
        const LONG to = view.m_teamLevels[team];
        // A falling level shows the new one alone.
        const LONG frames = (to - from + 1) * LEVEL_FRAMES_PER_DIGIT;
        // Both ends are counted: 5 to 7 gives (7 - 5 + 1) * 3 = 9 frames. A fall from 7 to 5 gives
        // -3, which is raised to 3, and the start is set to the new level.
        m_levelFrames =
            static_cast<DWORD>(std::clamp<LONG>(frames, LEVEL_FRAMES_PER_DIGIT, LEVEL_FRAMES_MOST));
        m_levelFrom = frames < LEVEL_FRAMES_PER_DIGIT ? static_cast<BYTE>(to) : static_cast<BYTE>(from);
        m_levelTo = static_cast<BYTE>(to);
        // Levels are reduced after the frames are counted, since the difference needs the running
        // values: 13 to 15 takes 9 frames and ends on 15 % 13 = 2.
        if (m_levelFrom >= LEVEL_WRAP_FROM) {
            m_levelFrom = static_cast<BYTE>(m_levelFrom % LEVEL_WRAP);
        }
        if (m_levelTo >= LEVEL_WRAP_FROM) {
            m_levelTo = static_cast<BYTE>(m_levelTo % LEVEL_WRAP);
            view.m_teamLevels[team] = m_levelTo;
        }
        view.m_resultKind = decidingSide ? 1 : 2;
    }
    Repaint();
    return true;
}

// Reads a record of variable length: header, thrown cards, lead cards. The checks, including a
// looker's test on a copy of its hand, come before the first change of state, so a rejected record
// leaves the round as it was.
bool CClientEngine::OnSubThrowFail(const BYTE* data, WORD size) {
    auto header = ZeroedRecord<ThrowFailHeader>();
    if (data == nullptr || size < sizeof header) {
        return false;
    }
    std::memcpy(&header, data, sizeof header);
    const BYTE thrown = header.cbThrowCount;
    const BYTE lead = header.cbLeadCount;
    // The size may exceed the header plus both lists but not fall short: 3 thrown and 1 lead card
    // need four bytes behind the header.
    if (thrown > PLAY_COUNT || lead > PLAY_COUNT || header.cbThrowChair >= GAME_PLAYER ||
        size < sizeof header + thrown + lead || !IsChairOrNone(header.wNextChair)) {
        return false;
    }
    const BYTE* thrownCards = data + sizeof header;
    const BYTE* leadCards = thrownCards + thrown;
    if (!IsCardList(thrownCards, thrown) || !IsCardList(leadCards, lead)) {
        return false;
    }
    const WORD thrower = header.cbThrowChair;
    if (IsOwnChair(thrower) && IsLookonMode()) {
        BYTE copy[HAND_COUNT];
        std::copy_n(m_handCards, HAND_COUNT, copy);
        // An empty list removes nothing either, so a result of zero is a mismatch when cards were
        // thrown.
        if (m_ruleLogic.RemoveCards(thrownCards, thrown, copy, m_handCount) == 0 && thrown != 0) {
            return false;
        }
    }
    m_trickOver = 0;
    m_tableView.m_noticeKind = 3;
    m_throwChair = thrower;
    if (IsOwnChair(thrower) && IsLookonMode()) {
        RemoveFromHand(thrownCards, thrown);
        RefreshHandCards();
    }
    // If the failed throw opens the trick, the lead is set from the record's second list, so later
    // plays answer those cards and not the thrown ones.
    if (m_leadCount == 0) {
        m_leadCount = lead;
        std::memset(m_leadCards, 0, sizeof m_leadCards);
        std::copy_n(leadCards, lead, m_leadCards);
        MoveTrickToPrevious();
        ClearTrick();
        if (m_showingLastTrick == 0) {
            m_tableView.ClearTable();
        }
    }
    m_trickCount[thrower] = thrown;
    std::memset(m_trickCards[thrower], 0, PLAY_COUNT);
    std::copy_n(thrownCards, thrown, m_trickCards[thrower]);
    m_currentChair = header.wNextChair;
    PlayEffect("throw_fail.ogg");
    // A second failed lead replaces the pending one: the timer restarts for the newest.
    KillTimer(IDT_THROW_FAIL);
    SetTimer(IDT_THROW_FAIL, THROW_FAIL_DELAY);
    return true;
}

} // namespace Fenrow
