// The base of a client's game engine: a window that receives the engine messages of the view and the
// client's own windows and the client's timers, and the interface the frame calls.
//
// Chairs and view chairs. A chair is the table seat number (0xFFFF: nobody). SwitchViewChairID maps it to
// the seat the view shows it at: the own chair (a looker's watched chair) always takes the same view
// position, which depends on the table's size: 0 at a table of one seat, 1 at tables of two and three,
// 2 at tables of four and five, half the seats at larger tables. The other chairs follow in table order:
//     view = (chair - own chair + own view position) mod seats.
// The table's size is the player count the client registers (RegisterGameKind). A client whose own rules
// place the seats otherwise maps them itself.
#pragma once

#include "IClientUserItem.h"
#include "ITableMessageSink.h"
#include "ITableService.h"
#include "IUnknownEx.h"
#include "classlib/CWnd.h"

namespace orvanta::frame {
class TableFrame;
}

class CTovrelEngine : public CWnd, public IUnknownEx {
public:
    CTovrelEngine();
    ~CTovrelEngine() override;

    static CTovrelEngine* GetInstance() { return m_pTovrelEngine; }
    // The engine of the program: the target of the controls' messages.
    static CTovrelEngine* m_pTovrelEngine;

    // --- the engine interface, in the order the frame knows it ---
    // Deletes the engine.
    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD queryVersion) override;
    // Register the game, read the options.
    virtual bool OnEngineInit();
    // Clear the round state.
    virtual bool OnEngineReset();
    virtual bool OnEventClockStop(WORD clockId);
    // Once a second while the game clock runs, down to 0; the result is not used.
    virtual bool OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId);
    virtual bool OnEventLookonChange(void* data, WORD size);
    // A game record from the server; false rejects it (the frame logs it and goes on).
    virtual bool OnEventGameData(WORD sub, void* data, WORD size);
    // The record that restores the table when the player enters it.
    virtual bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size);
    // By default the view's.
    virtual bool OnEventInsureMessage(WORD sub, void* data, WORD size);
    virtual void OnEventUserEnter(IClientUserItem* user, bool lookon);
    virtual void OnEventUserLeave(IClientUserItem* user, bool lookon);
    virtual void OnEventUserScore(IClientUserItem* user, bool lookon);
    virtual void OnEventUserStatus(IClientUserItem* user, bool lookon);

    // --- main virtuals ---
    virtual void OnGameOptionChange();
    // The background-sound switch: turning it off stops the background sound and the music.
    virtual bool AllowBackGroundSound(bool allow);

    // --- services: chairs and users ---
    WORD GetMeChairID() const;
    IClientUserItem* GetMeUserItem() const;
    // Null for an empty chair or a chair outside the table.
    IClientUserItem* GetTableUserItem(WORD chair) const;
    WORD SwitchViewChairID(WORD chair) const;
    // A looker sends nothing.
    bool IsLookonMode() const;
    bool IsAllowLookon() const;

    // --- status and the game clock ---
    BYTE GetGameStatus() const;
    void SetGameStatus(BYTE status);
    // One clock runs at a time: a new one replaces it. Ticks come once a second down to 0, then it stops.
    bool SetGameClock(WORD chair, WORD clockId, UINT seconds);
    // Kills the running clock when its id matches; 0 kills whichever runs.
    bool KillGameClock(WORD clockId);
    // The running clock's chair, 0xFFFF when none runs.
    WORD GetClockChairID() const;

    // --- the socket ---
    bool SendSocketData(WORD sub);
    bool SendSocketData(WORD sub, void* data, WORD size);
    // A record of a known type: where the compiler knows its padding, the frame checks that the padding
    // is zero (a client builds its records with ZeroedRecord) and never lets a padding byte leave.
    template <WireRecord Record> bool SendSocketData(WORD sub, Record* data, WORD size) {
        return SendTypedRecord(sub, data, size, size == sizeof(Record) ? PaddingOf<Record>() : nullptr);
    }
    // (null, 0) or a rule record.
    bool SendUserReady(void* data, WORD size);
    template <WireRecord Record> bool SendUserReady(Record* data, WORD size) {
        return SendTypedReady(data, size, size == sizeof(Record) ? PaddingOf<Record>() : nullptr);
    }
    // Brings the frame's window to the front.
    void ActiveTovrel();

    // --- sounds ---
    bool PlayGameSound(HINSTANCE instance, LPCWSTR waveName);
    // A sound file, relative to the program's folder.
    bool PlayGameSound(LPCWSTR path);
    // A WAVE resource looped until StopSound.
    bool PlayBackGroundSound(HINSTANCE instance, LPCWSTR waveName);
    void StopSound();
    bool PlayGameEffect(const char* path, int flags);
    bool PlayUserEffect(const char* path, int flags);
    // repeat -1: endless.
    bool PlayGameMusic(const char* path, int repeat);
    void StopGameMusic();
    void OnCleanUpEffect();

    // Platform layer: the frame the engine lives in.
    void AttachFrame(orvanta::frame::TableFrame* frame, ITableService* service, ITableMessageSink* sink);
    orvanta::frame::TableFrame* Frame() const { return m_frame; }

protected:
    void OnClose() override;

    // Null until the frame attaches; the message sink may stay null.
    ITableService* m_pITableService = nullptr;
    ITableMessageSink* m_pITableMessageSink = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    template <WireRecord Record> static const bool* PaddingOf() {
        if constexpr (orvanta::PaddingKnown) {
            static const auto mask = orvanta::PaddingMask<Record>();
            return mask.data();
        }
        return nullptr;
    }
    bool SendTypedRecord(WORD sub, const void* data, WORD size, const bool* padding);
    bool SendTypedReady(void* data, WORD size, const bool* padding);

    orvanta::frame::TableFrame* m_frame = nullptr;
};
