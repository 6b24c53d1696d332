// The frame's option switches, shared by every part of the program, and the module registry through
// which a client's frame window and the frame find each other.
#pragma once

#include "IUnknownEx.h"
#include "classlib/WinTypes.h"

#include <map>
#include <memory>

// The auxiliary object the global units may hold (none in a program; a test installs one). A client asks
// its state and, when that is false, starts it at start-up and stops it at exit.
class IGlobalAuxiliary {
public:
    virtual ~IGlobalAuxiliary() = default;
    virtual bool GetAuxiliaryState() = 0;
    virtual void StartAuxiliary() = 0;
    virtual void StopAuxiliary() = 0;
};

namespace orvanta::frame {
class FrameModules;
}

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

    // Null unless one is installed (SetAuxiliaryObject; not owned).
    IGlobalAuxiliary* m_pAuxiliaryObject = nullptr;
    void SetAuxiliaryObject(IGlobalAuxiliary* auxiliary) { m_pAuxiliaryObject = auxiliary; }

    // Reads the switches from the application's profile (section "GlobalUnits") and registers the
    // frame's own modules: 1, the channel (IFrameChannel.h), 11, the panel, and 13, the table information
    // (IFramePanel.h). False without an application, or where a test made it fail (FrameOptions).
    // SaveParameter writes the switches back. UnInitGlobalUnits forgets the registered modules.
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

    // Platform layer: the frame's own modules (null before InitGlobalUnits).
    orvanta::frame::FrameModules* Modules() const { return m_frameModules.get(); }

private:
    std::map<WORD, IUnknownEx*> m_modules;
    std::unique_ptr<orvanta::frame::FrameModules> m_frameModules;
};
