#include "CGlobalUnits.h"

#include "FrameSounds.h"
#include "classlib/CWinApp.h"

namespace {

constexpr LPCWSTR kSection = u"GlobalUnits";

struct Switch {
    LPCWSTR entry;
    BYTE CGlobalUnits::*field;
};

constexpr Switch kSwitches[] = {
    {u"MuteSound", &CGlobalUnits::bMuteSound},
    {u"AllowSoundEffect", &CGlobalUnits::bAllowSoundEffect},
    {u"AllowBackGroundSound", &CGlobalUnits::bAllowBackGroundSound},
    {u"AllowLookon", &CGlobalUnits::bAllowLookon},
};

// The program's one instance.
CGlobalUnits g_globalUnits;

} // namespace

CGlobalUnits* CGlobalUnits::m_pGlobalUnits = nullptr;

CGlobalUnits::CGlobalUnits() {
    if (m_pGlobalUnits == nullptr) {
        m_pGlobalUnits = this;
    }
}

CGlobalUnits::~CGlobalUnits() {
    if (m_pGlobalUnits == this) {
        m_pGlobalUnits = nullptr;
    }
}

bool CGlobalUnits::InitGlobalUnits() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return false;
    }
    for (const Switch& item : kSwitches) {
        const UINT value = app->GetProfileInt(kSection, item.entry, this->*item.field);
        this->*item.field = value != 0 ? TRUE : FALSE;
    }
    return true;
}

void CGlobalUnits::UnInitGlobalUnits() {
    m_modules.clear();
}

void CGlobalUnits::SaveParameter() {
    if (CWinApp* app = AfxGetApp()) {
        for (const Switch& item : kSwitches) {
            app->WriteProfileInt(kSection, item.entry, this->*item.field);
        }
    }
}

void* CGlobalUnits::QueryGlobalModule(WORD id, REFGUID iid, DWORD version) {
    const auto found = m_modules.find(id);
    return found != m_modules.end() ? found->second->QueryInterface(iid, version) : nullptr;
}

bool CGlobalUnits::RegisterGlobalModule(WORD id, IUnknownEx* module) {
    if (module == nullptr) {
        m_modules.erase(id);
    } else {
        m_modules[id] = module;
    }
    return true;
}

bool CGlobalUnits::PlayGameSound(HINSTANCE, LPCWSTR waveName) {
    return orvanta::frame::FrameSounds::Instance().PlayWave(waveName);
}

void CGlobalUnits::Reset() {
    bMuteSound = FALSE;
    bAllowSoundEffect = TRUE;
    bAllowBackGroundSound = TRUE;
    bAllowLookon = TRUE;
    m_modules.clear();
}
