/*
 * Turns what the table frame delivers into typed calls on the engine. A record's raw bytes are
 * copied into a local struct and the fields later used as indexes are range checked; only then
 * does a handler see it, so a refused record has touched nothing in the state. The player's clicks
 * arrive as window messages, and clocks and timers that run out call the same handlers or bet
 * helpers with a default answer. Resetting, the control tool traffic and the choice of voice files
 * sit here too.
 */
#include "CClientEngine.h"

#include "corvane/CVanthService.h"

#include <algorithm>
#include <cstring>

namespace Norwyn {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;
constexpr WORD PATH_LENGTH = 260;
constexpr UINT WARNING_SECONDS = 5;

// The size must match exactly, so a shorter or longer record is refused rather than partly read.
// On false the target stays uninitialised, and callers must not look at it.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// OnHintBull, OnStart and OnOpenCard ignore their parameters and are also called directly with
// zeros. OnCallBanker does read wParam, as the answer it sends.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_HINT_OX, OnHintBull)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_OPEN_CARD, OnOpenCard)
ON_MESSAGE(IDM_SEND_CARD_FINISH, OnSendCardFinish)
ON_MESSAGE(IDM_OX_ENABLE, OnCardSelected)
ON_MESSAGE(IDM_ADD_SCORE, OnAddScore)
ON_MESSAGE(IDM_BANKER, OnCallBanker)
ON_MESSAGE(IDM_CONTROL_REQUEST, OnControlSend)
ON_MESSAGE(IDM_CONTROL_NOTICE, OnControlNotice)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() : m_voiceRandom(GetTickCount() + 1) {
    // No window exists yet at this point, so the reset skips its KillTimer calls and just fills in
    // the state.
    OnEngineReset();
}

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    if (m_pITableService != nullptr) {
        const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, GAME_TITLE);
    }
    return true;
}

bool CClientEngine::OnEngineReset() {
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IDI_TIME_USER_ADD_SCORE);
        KillTimer(IDI_TIME_OPEN_CARD);
        KillTimer(IDI_TIME_REDRAW);
    }
    m_state = EngineState{};
    // Zero is a real chair number, so a zeroed state would name chair 0 as the banker and as every
    // view chair. These fields need the explicit invalid value.
    m_state.wBankerUser = INVALID_CHAIR;
    std::fill_n(m_state.wViewChairID, GAME_PLAYER, INVALID_CHAIR);
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

void CClientEngine::OnEventUserEnter(IClientUserItem* /*user*/, bool lookon) {
    if (!lookon) {
        Repaint();
    }
}

void CClientEngine::OnEventUserLeave(IClientUserItem* user, bool lookon) {
    OnEventUserEnter(user, lookon);
}

void CClientEngine::OnEventUserStatus(IClientUserItem* /*user*/, bool /*lookon*/) {}

// False means the clock is not one of this engine's three; true means the tick was dealt with,
// even if nothing had to happen.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_NULLITY && clockId != IDI_START_GAME && clockId != IDI_CALL_BANKER) {
        return false;
    }
    // A tick for another chair, or one seen by a watcher, must neither warn nor act for the
    // player.
    const bool own = IsOwnChair(chair) && !IsLookonMode();
    if (!own || secondsLeft > WARNING_SECONDS) {
        return true;
    }
    // The warning sounds on ticks with 5 to 1 seconds left; at 0 the expiry action below runs
    // instead.
    if (secondsLeft > 0) {
        PlaySound(u"GAME_WARN");
        return true;
    }
    switch (clockId) {
    // Running out of waiting time decides nothing for the player: automatic bets and opens have
    // window timers of their own.
    case IDI_NULLITY:
        KillTimer(IDI_TIME_REDRAW);
        KillGameClock(IDI_NULLITY);
        break;
    case IDI_START_GAME:
        // Posting lets this tick finish before the window starts to close.
        if (CWnd* main = AfxGetMainWnd()) {
            main->PostMessage(WM_CLOSE, 0, 0);
        }
        break;
    default:
        // The filter at the top leaves just IDI_CALL_BANKER for this branch. An unanswered call is
        // sent to the server as answer 0.
        OnCallBanker(0, 0);
        break;
    }
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        // The order of the && chain matters: the chair is read only after the copy succeeded, and
        // the handler indexes per-chair arrays with it unchecked.
        return ReadRecord(data, size, record) && IsChair(record.wBankerUser) && OnSubGameStart(record);
    }
    case SUB_S_ADD_SCORE: {
        AddScoreRecord record;
        return ReadRecord(data, size, record) && IsChair(record.wAddScoreUser) && OnSubAddScore(record);
    }
    case SUB_S_PLAYER_EXIT: {
        PlayerExitRecord record;
        return ReadRecord(data, size, record) && IsChair(record.wPlayerID) && OnSubPlayerExit(record);
    }
    case SUB_S_SEND_CARD: {
        SendCardRecord record;
        return ReadRecord(data, size, record) && AreCards(record.cbCardData) && OnSubSendCard(record);
    }
    case SUB_S_GAME_END:
        // The raw bytes go on as they are, because OnSubGameEnd checks the size itself.
        return OnSubGameEnd(data, size);
    case SUB_S_OPEN_CARD: {
        OpenCardRecord record;
        return ReadRecord(data, size, record) && IsChair(record.wPlayerID) && record.bOpen <= OPEN_BULL &&
               OnSubOpenCard(record);
    }
    case SUB_S_CALL_BANKER: {
        CallBankerRecord record;
        return ReadRecord(data, size, record) && IsChair(record.wCallBanker) && OnSubCallBanker(record);
    }
    case SUB_S_CONTROL_DATA:
        return OnSubControlData(data, size);
    case SUB_S_TOOL_DATA:
        return OnSubToolData(data, size);
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    switch (gameStatus) {
    case GS_TK_FREE: {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && OnStatusFree();
    }
    case GS_TK_CALL: {
        StatusCallRecord record;
        return ReadRecord(data, size, record) && IsChair(record.wCallBanker) && OnStatusCall(record);
    }
    case GS_TK_SCORE: {
        StatusScoreRecord record;
        // Unlike the live game start, a status record may carry INVALID_CHAIR, meaning that no
        // banker is set.
        return ReadRecord(data, size, record) && IsBankerField(record.wBankerUser) && OnStatusScore(record);
    }
    case GS_TK_PLAYING: {
        StatusPlayRecord record;
        return ReadRecord(data, size, record) && IsBankerField(record.wBankerUser) &&
               AreCards(record.cbHandCardData) && AreOpenFlags(record.bOpenCard) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// One unacceptable card in any chair's five refuses the whole record, so no partial deal is ever
// stored.
bool CClientEngine::AreCards(const BYTE cards[GAME_PLAYER][MAX_COUNT]) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!std::all_of(cards[chair], cards[chair] + MAX_COUNT, IsRecordCard)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::AreOpenFlags(const BYTE flags[GAME_PLAYER]) {
    return std::all_of(flags, flags + GAME_PLAYER, [](BYTE flag) {
        return flag == OPEN_NONE || flag == OPEN_BULL || flag == OPEN_NOT_YET;
    });
}

// --- timers ---

void CClientEngine::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_TIME_USER_ADD_SCORE:
        // A window timer repeats until killed, and the bet must be placed once only.
        KillTimer(IDI_TIME_USER_ADD_SCORE);
        HideScoreButtons();
        // Kind 1 is the smallest offer, the turn maximum divided by the number of buttons: with
        // four buttons a maximum of 1000 bets 250.
        PlaceOwnBet(BetAmount(1));
        return;
    case IDI_TIME_OPEN_CARD:
        // OnOpenCard kills this timer itself, so a click and an expiry share one path.
        OnOpenCard(0, 0);
        return;
    case IDI_TIME_REDRAW:
        // This timer is left running and repaints once a second until the waiting phase ends.
        Repaint();
        return;
    default:
        CTovrelEngine::OnTimer(id);
    }
}

// --- the control tools ---

LRESULT CClientEngine::OnControlSend(WPARAM wParam, LPARAM /*lParam*/) {
    // The message carries a pointer, so the sender must keep at least sizeof cbData bytes readable
    // until the handler returns. The bytes are copied before sending.
    const auto* bytes = reinterpret_cast<const BYTE*>(wParam);
    if (bytes != nullptr && !IsLookonMode()) {
        auto request = ZeroedRecord<ControlRequest>();
        std::memcpy(request.cbData, bytes, sizeof request.cbData);
        SendSocketData(SUB_C_CONTROL, &request, sizeof request);
    }
    return 1;
}

LRESULT CClientEngine::OnControlNotice(WPARAM wParam, LPARAM /*lParam*/) {
    const auto* text = reinterpret_cast<const CString*>(wParam);
    if (text != nullptr && m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendNoticeText(*text);
    }
    return 1;
}

bool CClientEngine::OnSubToolData(const void* data, WORD size) {
    if (data == nullptr || size != TOOL_DATA_SIZE) {
        return false;
    }
    m_GameClientView.FirstModule().HandData(data, size);
    return true;
}

bool CClientEngine::OnSubControlData(const void* data, WORD size) {
    const MeRightsRecord* rights =
        m_pITableService != nullptr ? m_pITableService->GetMeRightsRecord() : nullptr;
    // The data reaches the view's module only if the player's rights include the control tool.
    // Otherwise it is dropped, yet the record still counts as handled.
    if (rights != nullptr && (rights->dwUserRight & USER_RIGHT_CONTROL_TOOL) != 0 && data != nullptr) {
        m_GameClientView.SecondModule().HandData(data, size);
    }
    return true;
}

// --- voices ---

bool CClientEngine::PlayBullVoice(WORD chair, BYTE value) {
    IClientUserItem* user = IsChair(chair) ? GetTableUserItem(chair) : nullptr;
    if (user == nullptr) {
        return false;
    }
    const ClientUserInfo* info = user->GetUserInfo();
    // A user without info is given the Girl folder.
    const bool boy = info != nullptr && info->cbGender != 0;
    CString file;
    if (value == 0) {
        file = u"sp.wav";
    } else if (value <= 9) {
        // Value 7 for a boy ends in sound\Boy\n7.wav; 0 and the full bull have file names of their
        // own.
        file.Format(u"n%d.wav", static_cast<int>(value));
    } else if (value == OX_VALUE_BULL_BULL) {
        file = u"nn.wav";
    } else if (value == VOICE_BANKER) {
        // The random generator is advanced for boys only; a girl has the single banker file
        // zj_1.wav.
        file = boy && m_voiceRandom() % 2 == 1 ? u"zj_2.wav" : u"zj_1.wav";
    } else {
        return false;
    }
    WCHAR folder[PATH_LENGTH]{};
    if (!CVanthService::GetWorkDirectory(folder, PATH_LENGTH)) {
        return false;
    }
    CString path;
    path.Format(u"%s\\%s\\sound\\%s\\%s", static_cast<LPCWSTR>(folder), CLIENT_FOLDER, boy ? u"Boy" : u"Girl",
                static_cast<LPCWSTR>(file));
    // The length excludes the terminator, so 259 characters is the longest path that is played.
    if (path.GetLength() >= PATH_LENGTH) {
        return false;
    }
    return PlayGameSound(path);
}

} // namespace Norwyn
