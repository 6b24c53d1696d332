/*
 * Plays one seat's figure from picture strips on disk, loading them lazily. Setting a set or an
 * action only records what is wanted; the next Draw compares the wanted action with the loaded
 * one, reads the configuration if the set is new, and loads the matching strip. That load also
 * refreshes the frame count StepFrame relies on to advance by time. A failed load is not repeated
 * until the action or set changes or the picture is released.
 */
#include "CSeatCharacter.h"

#include "classlib/CStdioFile.h"
#include "classlib/PrivateProfile.h"
#include "corvane/CVanthService.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Vizu {

namespace {

constexpr DWORD FRAME_MS = 600;
constexpr WORD OWN_SEAT_INDEX = 1;

std::u16string Number(int value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Characters above ASCII become '?', where atoi stops: "12" followed by such a character still
// counts as 12, and a line starting with one gives 0.
std::string Narrow(const CString& line) {
    std::string text;
    for (LPCWSTR c = line; *c != 0; ++c) {
        text += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    return text;
}

const char16_t* SideOf(WORD seat) {
    switch (seat) {
    case 0:
        return u"Left\\";
    case OWN_SEAT_INDEX:
        return u"Self\\";
    default:
        return u"Right\\";
    }
}

} // namespace

// Drops nothing already read for another side, so the seat must be set before the first Draw.
void CSeatCharacter::SetSeat(WORD seat) {
    m_seat = seat;
}

void CSeatCharacter::SetSet(WORD set) {
    if (set == m_set) {
        return;
    }
    m_set = set;
    m_configRead = false;
    m_configured = false;
    // With no action counted as loaded, the next Draw loads again even when the action itself
    // stays the same.
    m_loadedAction = ACTION_NONE;
    m_picture.Destory();
}

void CSeatCharacter::SetAction(BYTE action) {
    m_action = action;
    m_frameIndex = 0;
    m_frameCount = ConfiguredFrames(action);
    m_counter.Initialization();
}

std::u16string CSeatCharacter::SideFolder(const char16_t* side) const {
    WCHAR folder[260] = {};
    CVanthService::GetWorkDirectory(folder, 260);
    return std::u16string(folder) + u"\\Tamberly\\UserShow\\" + side;
}

// contrl.dat: up to six lines, the frame counts of actions 1..6 (atoi; a missing line is 0).
// pos.ini: [pos] Pos_X, Pos_Y, the character's point.
void CSeatCharacter::ReadConfiguration() {
    // Set before the file is opened, so a missing contrl.dat is not looked for again on later
    // loads; SetSet clears the flag.
    m_configRead = true;
    std::fill(std::begin(m_frames), std::end(m_frames), 0);
    const std::u16string config = SideFolder(SideOf(m_seat)) + u"Config\\" + Number(m_set + 1) + u"\\";
    CStdioFile file;
    m_configured = file.Open((config + u"contrl.dat").c_str(), CFile::modeRead | CFile::typeText) != FALSE;
    if (!m_configured) {
        return;
    }
    CString line;
    for (int action = 0; action < ACTION_COUNT && file.ReadString(line); ++action) {
        m_frames[action] = std::atoi(Narrow(line).substr(0, 259).c_str());
    }
    file.Close();
    const std::u16string ini = config + u"pos.ini";
    m_point.x = static_cast<int>(GetPrivateProfileIntW(u"pos", u"Pos_X", 0, ini.c_str()));
    m_point.y = static_cast<int>(GetPrivateProfileIntW(u"pos", u"Pos_Y", 0, ini.c_str()));
}

void CSeatCharacter::LoadPicture(CD3DDevice* device) {
    m_loadedAction = m_action;
    m_picture.Destory();
    if (!m_configRead) {
        ReadConfiguration();
        // SetAction may have run before the configuration was read, so the count it stored is
        // taken again here.
        m_frameCount = ConfiguredFrames(m_action);
    }
    if (!m_configured || m_frameCount <= 0) {
        return;
    }
    // The own seat has its own idle figure; its other actions are the left figure's.
    const char16_t* side = m_seat == OWN_SEAT_INDEX && m_action != ACTION_IDLE ? u"Left\\" : SideOf(m_seat);
    // Folders count sets from 1 and files count actions from 0: set 0 with ACTION_CALL reads
    // "1\1.png".
    const std::u16string path = SideFolder(side) + Number(m_set + 1) + u"\\" + Number(m_action - 1) + u".png";
    m_picture.LoadImageW(device, path.c_str(), 0);
}

bool CSeatCharacter::StepFrame() {
    if (m_action == ACTION_NONE || m_frameCount <= 0 || m_counter.GetLapseCount(FRAME_MS) == 0) {
        return false;
    }
    // One frame at most per call, however much time has passed. With 4 frames the index runs 1, 2,
    // 3, and the fourth step returns to 0 and reports true.
    if (++m_frameIndex < m_frameCount) {
        return false;
    }
    m_frameIndex = 0;
    return true;
}

void CSeatCharacter::Draw(CD3DDevice* device) {
    if (m_set == NO_CHARACTER || m_action == ACTION_NONE) {
        return;
    }
    if (m_loadedAction != m_action) {
        LoadPicture(device);
    }
    if (!m_configured || m_frameCount <= 0 || m_picture.IsNull()) {
        return;
    }
    // More frames than the strip has pixels are cut to its width.
    const int frames = std::min(m_frameCount, m_picture.GetWidth());
    // A strip 400 pixels wide with 4 frames gives cells of 100, so frame 2 is cut from x = 200.
    const int width = m_picture.GetWidth() / frames;
    const int frame = std::min<int>(m_frameIndex, frames - 1);
    m_picture.DrawImage(device, m_point.x, m_point.y, width, m_picture.GetHeight(), frame * width, 0);
}

void CSeatCharacter::Release() {
    m_picture.Destory();
    m_loadedAction = ACTION_NONE;
}

} // namespace Vizu
