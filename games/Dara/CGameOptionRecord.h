// The options Dara keeps in the registry, under the key named after the application, subkey
// "GameOption".
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>
#include <cstdint>

namespace Dara {

// The custom shot colour as its 24 stored bytes.
struct CustomColour {
    std::int32_t hue;     // 0 .. 360
    std::int32_t padding; // stays zero
    double saturation;    // 0 .. 1
    double value;         // 0 .. 1
};
static_assert(sizeof(CustomColour) == 24);
static_assert(offsetof(CustomColour, hue) == 0);
static_assert(offsetof(CustomColour, saturation) == 8);
static_assert(offsetof(CustomColour, value) == 16);

class CGameOptionRecord {
public:
    static constexpr int KeyNameLength = 15;

    CGameOptionRecord();
    virtual ~CGameOptionRecord() = default;

    // Every value read; a value that is missing, or a key that does not open, keeps the current one.
    void LoadOptions();
    // Opens or creates the key and writes every value.
    bool SaveOptions();
    // Copies at most 15 characters, then loads.
    void SetKeyName(LPCWSTR name);
    LPCWSTR GetKeyName() const { return m_keyName; }

    int bDaraAllowSound = 1;
    int nVolumeMusic = -1000;
    int nVolumeSound = 0;
    int nColoerIndex = 0;
    int bNoviceHint = 1;
    int bTracking = 1;
    CustomColour crCurrentColor{};
    int nQualityLevel = 2;

private:
    WCHAR m_keyName[KeyNameLength + 1] = {};
};

// The program's one option record.
CGameOptionRecord& GetGameOptions();

} // namespace Dara
