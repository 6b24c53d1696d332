// The frame's option switches, shared by every part of the program, and the module registry through
// which a client's frame window and the frame find each other.
#pragma once

#include "IUnknownEx.h"
#include "classlib/WinTypes.h"

#include <map>

class CGlobalUnits {
public:
    CGlobalUnits();
    ~CGlobalUnits();
    CGlobalUnits(const CGlobalUnits&) = delete;
    CGlobalUnits& operator=(const CGlobalUnits&) = delete;

    static CGlobalUnits* GetInstance() { return m_pGlobalUnits; }
    static CGlobalUnits* m_pGlobalUnits;

    // Non-zero is on. Effects play while the sound is not muted and effects are allowed; the
    // background sound and the music while it is not muted and the background sound is allowed.
    BYTE bMuteSound = FALSE;
    BYTE bAllowSoundEffect = TRUE;
    BYTE bAllowBackGroundSound = TRUE;
    BYTE bAllowLookon = TRUE;

    bool EffectsAllowed() const { return bMuteSound == FALSE && bAllowSoundEffect != FALSE; }
    bool BackgroundAllowed() const { return bMuteSound == FALSE && bAllowBackGroundSound != FALSE; }

    // Reads the switches from the application's profile (section "GlobalUnits"); SaveParameter writes
    // them back. UnInitGlobalUnits forgets the registered modules.
    bool InitGlobalUnits();
    void UnInitGlobalUnits();
    void SaveParameter();

    // A module registered under id, as the interface asked for; null when there is none.
    void* QueryGlobalModule(WORD id, REFGUID iid, DWORD version);
    // The registry does not own the module; registering null removes the id.
    bool RegisterGlobalModule(WORD id, IUnknownEx* module);

    // A WAVE resource by name, as the frame's own sound operation.
    bool PlayGameSound(HINSTANCE instance, LPCWSTR waveName);

    // Back to the switches' defaults, registry emptied (a new table).
    void Reset();

private:
    std::map<WORD, IUnknownEx*> m_modules;
};
