// The store's glyph-strip text and the tips of texts drawn cut short.
#include "CGlTextureStore.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Dara {
namespace {

// Without the clamp the cast would wrap: 256 would become 0 and draw nothing, where it now becomes
// 255.
BYTE ClampAlpha(int alpha) {
    return static_cast<BYTE>(std::clamp(alpha, 0, 255));
}

// The glyph indices a text draws: its found characters, and for a text over maxGlyphs the first
// maxGlyphs - 2 of them followed by two of the set's last glyph.
std::vector<int> GlyphIndices(std::u16string_view charset, std::u16string_view text, std::size_t maxGlyphs) {
    std::vector<int> indices;
    // The cut is decided on the raw length, counting characters that are not in the set.
    const bool cut = text.size() > maxGlyphs;
    // With maxGlyphs 6, a text of 9 characters keeps 4 glyphs and gets 2 closing ones. The test
    // for 2 stops the unsigned subtraction from wrapping; a limit of 1 leaves just one closing
    // glyph, and 0 draws nothing.
    const std::size_t shown = cut ? (maxGlyphs >= 2 ? maxGlyphs - 2 : 0) : text.size();
    // Characters not in the set don't use up the limit, so the scan goes on past them: "1,234,567"
    // over the set "0123456789" with limit 6 keeps 1, 2, 3, 4 and then gets the set's last glyph
    // twice.
    for (std::size_t i = 0; i < text.size() && indices.size() < shown; ++i) {
        const std::size_t j = charset.find(text[i]);
        if (j != std::u16string_view::npos) {
            indices.push_back(static_cast<int>(j));
        }
    }
    if (cut) {
        // Needs a set that isn't empty, or the index would be -1; the drawing methods return early
        // on an empty set.
        const int last = static_cast<int>(charset.size()) - 1;
        const std::size_t dots = std::min<std::size_t>(2, maxGlyphs);
        indices.insert(indices.end(), dots, last);
    }
    return indices;
}

// Turns null into an empty text, so callers need no null test of their own. The view doesn't copy,
// so it is good only as long as the caller's buffer.
std::u16string_view View(LPCWSTR text) {
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

// Gives the left edge for a run of count cells. With x 100, 5 cells and width 7, centred starts at
// 83 (17.5 is cut to 17) and right-aligned at 65; any other align value leaves x alone.
int AlignedX(int x, int align, int count, int glyphWidth) {
    if (align == 1) {
        return x - static_cast<int>(count * 0.5 * glyphWidth);
    }
    if (align == 2) {
        return x - glyphWidth * count;
    }
    return x;
}

} // namespace

void CGlTextureStore::DrawGlyphString(CGlDevice* device, CGlTexture* texture, LPCWSTR charset, LPCWSTR text,
                                      int x, int y, int align, int alpha) {
    const std::u16string_view set = View(charset);
    const std::u16string_view line = View(text);
    if (texture == nullptr || set.empty()) {
        return;
    }
    // The strip holds one glyph for each character of the set, side by side and equally wide: 120
    // pixels over 10 characters gives 12 each.
    const int glyphWidth = texture->GetWidth() / static_cast<int>(set.size());
    const int glyphHeight = texture->GetHeight();
    x = AlignedX(x, align, static_cast<int>(line.size()), glyphWidth);
    for (const char16_t c : line) {
        const std::size_t j = set.find(c);
        if (j == std::u16string_view::npos) {
            continue;
        }
        texture->DrawImageFaded(device, x, y, glyphWidth, glyphHeight, glyphWidth * static_cast<int>(j), 0,
                                glyphWidth, glyphHeight, ClampAlpha(alpha));
        x += glyphWidth;
    }
}

void CGlTextureStore::DrawGlyphStringScaled(CGlDevice* device, CGlTexture* texture, LPCWSTR charset,
                                            LPCWSTR text, int x, int y, double scale, int align, int alpha,
                                            BYTE maxGlyphs) {
    const std::u16string_view set = View(charset);
    const std::u16string_view line = View(text);
    if (texture == nullptr || set.empty()) {
        return;
    }
    const int sourceWidth = texture->GetWidth() / static_cast<int>(set.size());
    const int sourceHeight = texture->GetHeight();
    // Scaled from the full strip width, not from the already truncated sourceWidth, to lose less
    // to rounding: 125 pixels, 10 characters and scale 2 give 25, where 12 * 2 would give 24.
    const int glyphWidth = static_cast<int>(scale * texture->GetWidth() / static_cast<double>(set.size()));
    const int glyphHeight = static_cast<int>(texture->GetHeight() * scale);
    const int count = static_cast<int>(std::min<std::size_t>(line.size(), maxGlyphs));
    x = AlignedX(x, align, count, glyphWidth);
    for (const int j : GlyphIndices(set, line, maxGlyphs)) {
        texture->DrawImageFaded(device, x, y, glyphWidth, glyphHeight, sourceWidth * j, 0, sourceWidth,
                                sourceHeight, ClampAlpha(alpha));
        x += glyphWidth;
    }
}

void CGlTextureStore::DrawGlyphStringClipped(CGlDevice* device, CGlTexture* texture, LPCWSTR charset,
                                             LPCWSTR text, int x, int y, int align, int alpha,
                                             BYTE maxGlyphs) {
    const std::u16string_view set = View(charset);
    const std::u16string_view line = View(text);
    if (texture == nullptr || set.empty()) {
        return;
    }
    const int glyphWidth = texture->GetWidth() / static_cast<int>(set.size());
    const int glyphHeight = texture->GetHeight();
    // A cut text is aligned by the cells it may fill, not by its full length.
    const int count = static_cast<int>(std::min<std::size_t>(line.size(), maxGlyphs));
    x = AlignedX(x, align, count, glyphWidth);
    int drawX = x;
    for (const int j : GlyphIndices(set, line, maxGlyphs)) {
        texture->DrawImageFaded(device, drawX, y, glyphWidth, glyphHeight, glyphWidth * j, 0, glyphWidth,
                                glyphHeight, ClampAlpha(alpha));
        drawX += glyphWidth;
    }
    // A text that fits makes no entry; one left at this place from a longer text is no longer
    // marked and goes at a later prune.
    if (line.size() <= maxGlyphs) {
        return;
    }
    CString key;
    // The key is the strip's address and the aligned position, so the same place finds its entry
    // again on the next frame, and two strips at one place stay apart.
    key.Format(u"%I64d:%d:%d", static_cast<long long>(reinterpret_cast<std::intptr_t>(texture)), x, y);
    ClippedTextEntry& entry = m_textTips[std::u16string(View(key))];
    // A missing tip marks an entry just created by the lookup. The strip, set, rectangle and tip
    // box are set this once and kept while the entry lives.
    if (!entry.tip) {
        entry.texture = texture;
        entry.charset = charset;
        entry.rect = CRect(x, y, x + glyphWidth * count, y + glyphHeight);
        entry.tip = std::make_unique<CNumberTip>();
    }
    // Refreshed on every draw, since the text may change while its place stays the same.
    entry.fullText = text;
    entry.drawn = 1;
}

// Has to run after the frame's texts are drawn. A marked entry survives and loses its mark; if the
// next frame doesn't draw it again, the following prune erases it.
void CGlTextureStore::PruneTextTips() {
    for (auto it = m_textTips.begin(); it != m_textTips.end();) {
        if (it->second.drawn != 0) {
            it->second.drawn = 0;
            ++it;
        } else {
            it = m_textTips.erase(it);
        }
    }
}

} // namespace Dara
