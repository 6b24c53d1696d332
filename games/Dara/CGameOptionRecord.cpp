/*
 * Keeps the game options in one shared record and moves them between memory and the registry.
 * Loading and saving walk the same table of names and fields, while the colour travels apart as
 * one binary block. SetKeyName comes first, since it fills the key name both directions use and
 * then loads.
 */
#include "CGameOptionRecord.h"

#include "corvane/CVanthService.h"

#include <cstring>

namespace Dara {
namespace {

constexpr const char16_t* SubKey = u"GameOption";

struct IntOption {
    const char16_t* name;
    int CGameOptionRecord::*field;
};

// The strings are the names of the stored values: a changed spelling loses what was saved under
// the old one. An integer option missing here is neither loaded nor saved.
constexpr IntOption IntOptions[] = {
    {u"bDaraAllowSound", &CGameOptionRecord::bDaraAllowSound},
    {u"nVolumeMusic", &CGameOptionRecord::nVolumeMusic},
    {u"nVolumeSound", &CGameOptionRecord::nVolumeSound},
    {u"nColoerIndex", &CGameOptionRecord::nColoerIndex},
    {u"bNoviceHint", &CGameOptionRecord::bNoviceHint},
    {u"bTracking", &CGameOptionRecord::bTracking},
    {u"nQualityLevel", &CGameOptionRecord::nQualityLevel},
};

constexpr const char16_t* ColourName = u"crCurrentColor";

} // namespace

CGameOptionRecord::CGameOptionRecord() {
    std::memset(&crCurrentColor, 0, sizeof crCurrentColor);
}

void CGameOptionRecord::LoadOptions() {
    CVanthRegKey key;
    if (!key.OpenRegKey(m_keyName, SubKey, false)) {
        return;
    }
    for (const IntOption& option : IntOptions) {
        // The current value is passed as the default. Negative numbers survive the trip through
        // DWORD: -1000 is stored as 0xFFFFFC18 and comes back as -1000.
        this->*option.field =
            static_cast<int>(key.GetValue(option.name, static_cast<DWORD>(this->*option.field)));
    }
    // Only a whole value replaces the colour.
    CustomColour colour;
    if (key.GetBinary(ColourName, &colour, sizeof colour) == sizeof colour) {
        crCurrentColor = colour;
        crCurrentColor.padding = 0;
    }
}

bool CGameOptionRecord::SaveOptions() {
    CVanthRegKey key;
    if (!key.OpenRegKey(m_keyName, SubKey, true)) {
        return false;
    }
    bool written = true;
    for (const IntOption& option : IntOptions) {
        // The write stands left of && so that the remaining options are still written after one
        // has failed.
        written = key.WriteValue(option.name, static_cast<DWORD>(this->*option.field)) && written;
    }
    return key.WriteBinary(ColourName, &crCurrentColor, sizeof crCurrentColor) && written;
}

void CGameOptionRecord::SetKeyName(LPCWSTR name) {
    std::size_t length = 0;
    while (name != nullptr && length < KeyNameLength && name[length] != 0) {
        m_keyName[length] = name[length];
        ++length;
    }
    // length is at most 15 here, the last element of the array. A null name gives an empty key
    // name.
    m_keyName[length] = 0;
    LoadOptions();
}

CGameOptionRecord& GetGameOptions() {
    static CGameOptionRecord options;
    return options;
}

} // namespace Dara
