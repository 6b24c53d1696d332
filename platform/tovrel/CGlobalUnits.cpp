/*
 * Holds the option switches and a registry of modules by id. InitGlobalUnits loads the switches
 * from the application's profile and registers the frame's modules; SaveParameter writes the
 * switches back through the same table. The registry stores plain pointers, so a module must be
 * removed before it is destroyed.
 */
#include "CGlobalUnits.h"

#include "FrameModules.h"
#include "FrameSounds.h"
#include "TableFrame.h"
#include "classlib/CWinApp.h"

namespace {

constexpr LPCWSTR kSection = u"GlobalUnits";

struct Switch {
    LPCWSTR entry;
    BYTE CGlobalUnits::*field;
};

// Loading and saving both walk this table; Reset lists the switches separately, so a new one has
// to be added there too.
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
    // The first object made becomes the instance; later ones do not replace it.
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
    const orvanta::frame::TableFrame* frame = orvanta::frame::TableFrame::Current();
    if (app == nullptr || (frame != nullptr && frame->Options().failGlobalUnits)) {
        return false;
    }
    for (const Switch& item : kSwitches) {
        // The current value is the default, so a missing entry changes nothing, and a stored 5 is
        // normalised to TRUE.
        const UINT value = app->GetProfileInt(kSection, item.entry, this->*item.field);
        this->*item.field = value != 0 ? TRUE : FALSE;
    }
    if (m_frameModules == nullptr) {
        m_frameModules = std::make_unique<orvanta::frame::FrameModules>();
    }
    m_frameModules->Register(*this);
    return true;
}

void CGlobalUnits::UnInitGlobalUnits() {
    // The registry is emptied, but the m_frameModules object stays for the next InitGlobalUnits,
    // which registers its modules again.
    m_modules.clear();
    if (m_frameModules != nullptr) {
        m_frameModules->Reset();
    }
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
        // A second module under the same id replaces the first.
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
    m_pAuxiliaryObject = nullptr;
    m_modules.clear();
    if (m_frameModules != nullptr) {
        m_frameModules->Reset();
    }
}
