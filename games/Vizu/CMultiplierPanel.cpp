/*
 * Lists the factors of the current multiplier, each player's doubling, and the total that results
 * for each player. SetMultiplierData rearranges the marks from chair order into display rows,
 * picks the row names and computes two capped products. OnWindowRender draws from these stored
 * values and computes just the row totals itself. ResetPanel returns the panel to its state
 * without a game, and the window methods load and release the pictures.
 */
#include "CMultiplierPanel.h"

#include "DigitStrip.h"
#include "WindowFont.h"

#include "classlib/CWinApp.h"

#include <cstdio>

#include <algorithm>
#include <cstring>
#include <string>

namespace Vizu {

namespace {

// Clearing the whole buffer first supplies the terminator, since the copy leaves it out. A name
// must therefore have at most 31 characters.
void CopyName(WCHAR (&target)[32], const char16_t* name) {
    std::fill(std::begin(target), std::end(target), u'\0');
    std::char_traits<char16_t>::copy(target, name, std::char_traits<char16_t>::length(name));
}

// A factor of 0 means not set and counts as 1, so it does not wipe out the whole product.
WORD AsFactor(WORD value) {
    return value == 0 ? 1 : value;
}

} // namespace

void CMultiplierPanel::ResetPanel() {
    m_data = ZeroedRecord<MultiplierData>();
    // The marks go back to 1, the neutral factor, while the common multiple goes to 0, so each row
    // total reads 0 until data arrives.
    for (WORD& mark : m_data.doubleMark) {
        mark = 1;
    }
    for (auto& name : m_rowNames) {
        CopyName(name, u"");
    }
    m_commonMultiple = 0;
    m_doublingProduct = 1;
}

void CMultiplierPanel::SetMultiplierData(const MultiplierData& data) {
    m_data = data;
    const WORD me = data.meChair;
    const WORD banker = data.bankerChair;
    // With a chair outside the table the marks stay in chair order and the row names keep their
    // earlier text.
    if (me < GAME_PLAYER && banker < GAME_PLAYER) {
        WORD rows[GAME_PLAYER];
        // Row 2 is the banker's in both branches, because the renderer doubles that row. When the
        // banker is the own chair, the others fill rows 0 and 1 in chair order: me = 1 gives rows
        // 0, 2, 1.
        if (me == banker) {
            WORD next = 0;
            for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
                if (chair != me) {
                    rows[next++] = chair;
                }
            }
            rows[2] = me;
            CopyName(m_rowNames[0], u"农民甲");
            CopyName(m_rowNames[1], u"农民乙");
            CopyName(m_rowNames[2], u"我");
        } else {
            // The chairs 0, 1 and 2 add up to 3, so subtracting two of them leaves the third: me =
            // 0 and banker = 2 give chair 1.
            rows[0] = static_cast<WORD>(GAME_PLAYER - me - banker);
            rows[1] = me;
            rows[2] = banker;
            CopyName(m_rowNames[0], u"农民甲");
            CopyName(m_rowNames[1], u"我");
            CopyName(m_rowNames[2], u"地主");
        }
        for (int row = 0; row < GAME_PLAYER; ++row) {
            // Reads from the argument and not from m_data, whose marks this loop is overwriting.
            m_data.doubleMark[row] = data.doubleMark[rows[row]];
        }
    }
    // 64-bit products kept at the 16-bit ceiling, so a shown total never falls below its factors.
    const unsigned long long common = 1ULL * AsFactor(data.initialMultiple) *
                                      AsFactor(data.showCardMultiple) * AsFactor(data.robMultiple) *
                                      AsFactor(data.backCardMultiple) * AsFactor(data.bombMultiple) *
                                      AsFactor(data.springMultiple) * AsFactor(data.extraMultiple);
    // Three 16-bit factors need at most 48 bits, so this product cannot overflow before it is
    // capped.
    const unsigned long long doubling =
        1ULL * m_data.doubleMark[0] * m_data.doubleMark[1] * m_data.doubleMark[2];
    m_commonMultiple = static_cast<WORD>(std::min<unsigned long long>(common, 0xFFFF));
    m_doublingProduct = static_cast<WORD>(std::min<unsigned long long>(doubling, 0xFFFF));
}

} // namespace Vizu

// --- the window ---

namespace Vizu {

namespace {

constexpr DWORD WHITE = 0xFFFFFFFF;
constexpr DWORD GREYED = 0xFFCBAD86;
constexpr const char* SIGNED_DIGITS = "*0123456789";
constexpr const char* TOTAL_DIGITS = "+0123456789";

void Load(CD3DDevice* device, CD3DTexture& texture, const char16_t* name) {
    if (texture.IsNull()) {
        texture.LoadImageW(device, AfxGetInstanceHandle(), name, u"PNG");
    }
}

std::string Times(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "*%lld", value);
    return text;
}

} // namespace

// Usable before the window exists, because it loads the background itself; OnWindowCreate then
// finds the texture filled.
CSize CMultiplierPanel::PanelSize(CD3DDevice* device) {
    Load(device, m_back, u"DOUBLE_BACK");
    return CSize(m_back.GetWidth(), m_back.GetHeight());
}

void CMultiplierPanel::OnWindowCreate(CD3DDevice* device) {
    CreateWindowFont(m_font);
    Load(device, m_back, u"DOUBLE_BACK");
    Load(device, m_baseDigits, u"BASE_DOUBLE");
    Load(device, m_processDigits, u"PROCESS_DOUBLE");
    Load(device, m_playersDigits, u"PLAYERS_DOUBLE");
    // The size comes from the background, so that picture must be loaded first.
    SetWindowPos(0, 0, m_back.GetWidth(), m_back.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
}

void CMultiplierPanel::OnWindowDestroy(CD3DDevice*) {
    m_font.DeleteFont();
    for (CD3DTexture* texture : {&m_back, &m_baseDigits, &m_processDigits, &m_playersDigits}) {
        texture->Destory();
    }
}

// A factor counts as applied above 1: a factor of 1 (or none) changes nothing and shows greyed.
void CMultiplierPanel::DrawFactor(CD3DDevice* device, const char16_t* label, WORD factor, int x,
                                  int y) const {
    // An unapplied factor gets a dash after its label in place of the digits.
    const bool applied = factor > 1;
    std::u16string text(label);
    if (!applied) {
        text += u" -";
    }
    m_font.DrawTextW(device, text.c_str(), CRect(x, y, x + 60, y + 12), 0x8004, applied ? WHITE : GREYED);
    if (applied) {
        DrawDigits(device, m_baseDigits, SIGNED_DIGITS, Times(factor).c_str(), x + 53, y - 3, ALIGN_CENTRE);
    }
}

void CMultiplierPanel::OnWindowRender(CD3DDevice* device, int x, int y) {
    m_back.DrawImage(device, x, y);
    DrawFactor(device, u"初始", m_data.initialMultiple, x + 42, y + 25);
    DrawFactor(device, u"明牌", m_data.showCardMultiple, x + 42, y + 43);
    DrawFactor(device, u"抢地主", m_data.robMultiple, x + 42, y + 61);
    DrawFactor(device, u"底牌", m_data.backCardMultiple, x + 214, y + 25);
    DrawFactor(device, u"炸弹", m_data.bombMultiple, x + 214, y + 43);
    DrawFactor(device, u"春天", m_data.springMultiple, x + 214, y + 61);
    for (int row = 0; row < GAME_PLAYER; ++row) {
        const int rowY = y + 25 + 20 * row;
        // This upper block shows each row's own doubling mark; the lower block shows how the
        // totals come about.
        m_font.DrawTextW(device, m_rowNames[row], CRect(x + 274, rowY, x + 334, rowY + 12), 0x8006, WHITE);
        DrawDigits(device, m_processDigits, SIGNED_DIGITS, Times(m_data.doubleMark[row]).c_str(), x + 356,
                   rowY - 1, ALIGN_CENTRE);
    }
    for (int row = 0; row < GAME_PLAYER; ++row) {
        const int rowY = y + 98 + 18 * row;
        // Row 2, the banker's, counts double: a common multiple of 12 and a doubling product of 4
        // give 48 for the other rows and 96 here. The leading 1LL keeps the product of two capped
        // 16-bit values from overflowing.
        const long long total = 1LL * m_commonMultiple * m_doublingProduct * (row == 2 ? 2 : 1);
        m_font.DrawTextW(device, m_rowNames[row], CRect(x + 10, rowY, x + 60, rowY + 12), 0x8004, WHITE);
        DrawDigits(device, m_baseDigits, TOTAL_DIGITS, Times(m_commonMultiple).c_str(), x + 94, rowY - 3,
                   ALIGN_CENTRE);
        DrawDigits(device, m_processDigits, TOTAL_DIGITS, Times(m_doublingProduct).c_str(), x + 180, rowY - 3,
                   ALIGN_CENTRE);
        DrawDigits(device, m_playersDigits, TOTAL_DIGITS, Times(total).c_str(), x + 390, rowY - 3,
                   ALIGN_CENTRE);
    }
}

} // namespace Vizu
