/*
 * Fills a zeroed LOGFONTW and has the font built from it; the copy takes the face name's
 * terminating zero too.
 */
#include "WindowFont.h"

#include "classlib/WinTypes.h"

#include <algorithm>

namespace Vizu {

void CreateWindowFont(CD3DFont& font) {
    auto logFont = ZeroedRecord<LOGFONTW>();
    logFont.lfHeight = 12;
    logFont.lfWidth = 6;
    logFont.lfWeight = FW_BOLD;
    const char16_t face[] = u"宋体";
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    font.CreateFontW(logFont, 128);
}

} // namespace Vizu
