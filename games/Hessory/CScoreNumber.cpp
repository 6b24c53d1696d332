/*
 * Shows a signed score as a sign tile and digits that roll up one after another, lowest first.
 * StartRoll splits the score, Step moves the roll on by half a count until it returns false, and
 * StopRoll jumps to the end. m_digits holds the lowest digit at index 0; digits above
 * m_currentIndex already hold their final value but are shown as 0 until their turn. UpdateRect
 * has to follow a change of position or digit count, as Draw takes its left edge from the
 * rectangle.
 */
#include "CScoreNumber.h"

#include "SaturatingAmount.h"
#include "classlib/CWinApp.h"

namespace Hessory {

namespace {

constexpr int DIGIT_WIDTH = 9;
constexpr int BACK_WIDTH = 22;
constexpr int DIGIT_TOP = 4;
constexpr int FRAME_PLUS = 0;
constexpr int FRAME_MINUS = 1;
constexpr int FRAME_POSITIVE_BACK = 2;
constexpr int FRAME_NEGATIVE_BACK = 3;

} // namespace

CScoreNumber::CScoreNumber() {
    m_digitPicture.LoadImageW(AfxGetInstanceHandle(), u"SCORE_NUM");
    m_backPicture.LoadImageW(AfxGetInstanceHandle(), u"SCORE_BACK");
}

CScoreNumber::~CScoreNumber() = default;

void CScoreNumber::SetPosition(int x, int y, int alignment) {
    m_x = x;
    m_y = y;
    m_alignment = alignment;
    UpdateRect();
}

void CScoreNumber::StoreDigits() {
    m_digits.RemoveAll();
    unsigned long long rest = Magnitude(m_score);
    // The body runs at least once, so a score of 0 still gives one digit.
    do {
        m_digits.Add(static_cast<BYTE>(rest % 10));
        rest /= 10;
    } while (rest > 0);
    UpdateRect();
}

bool CScoreNumber::StartRoll() {
    if (m_rolling || m_score == 0) {
        return false;
    }
    StoreDigits();
    m_currentIndex = 0;
    m_subStep = 0;
    m_incrementsLeft = m_digits[0];
    m_digits[0] = 0;
    m_rolling = true;
    return true;
}

bool CScoreNumber::Step() {
    if (m_score == 0) {
        return false;
    }
    if (m_incrementsLeft == 0) {
        if (m_currentIndex >= m_digits.GetCount() - 1) {
            m_rolling = false;
            return false;
        }
        ++m_currentIndex;
        m_incrementsLeft = m_digits[m_currentIndex];
        m_digits[m_currentIndex] = 0;
    }
    // Two steps make one count: 42 takes 4 steps for the 2 and 8 for the 4, and the thirteenth
    // returns false.
    m_subStep = 1 - m_subStep;
    if (m_subStep == 0) {
        m_digits[m_currentIndex] = static_cast<BYTE>((m_digits[m_currentIndex] + 1) % 10);
        --m_incrementsLeft;
    }
    return true;
}

bool CScoreNumber::StopRoll() {
    if (!m_rolling && m_score == 0) {
        return false;
    }
    if (m_digits.GetCount() == 0) {
        StoreDigits();
    } else {
        // Adds the counts still due, so a 2 stopped at 1 with 1 left becomes 2; higher digits are
        // already final and show once the index moves to the end.
        m_digits[m_currentIndex] = static_cast<BYTE>((m_digits[m_currentIndex] + m_incrementsLeft) % 10);
    }
    m_currentIndex = m_digits.GetCount() - 1;
    m_incrementsLeft = 0;
    m_subStep = 0;
    m_rolling = false;
    return true;
}

void CScoreNumber::Reset() {
    m_score = 0;
    m_digits.RemoveAll();
    m_currentIndex = 0;
    m_subStep = 0;
    m_incrementsLeft = 0;
    m_rolling = false;
    UpdateRect();
}

BYTE CScoreNumber::ShownDigit(int index) const {
    return index <= m_currentIndex ? m_digits[index] : 0;
}

void CScoreNumber::UpdateRect() {
    const int count = m_digits.GetCount();
    if (count == 0) {
        m_rect.SetRectEmpty();
        return;
    }
    // The backs are 22 wide but stand 9 apart, so they overlap. Two digits need 44 + 9 = 53, and
    // centred on x = 100 they start at 74.
    const int width = BACK_WIDTH * 2 + DIGIT_WIDTH * (count - 1);
    const int left = m_alignment == 1 ? m_x - width / 2 : m_alignment == 2 ? m_x - width : m_x;
    m_rect.SetRect(left, m_y, left + width, m_y + m_backPicture.GetHeight());
}

void CScoreNumber::Draw(CDC* dc) {
    const int count = m_digits.GetCount();
    if (count == 0 || dc == nullptr) {
        return;
    }
    const int backHeight = m_backPicture.GetHeight();
    const int digitHeight = m_digitPicture.GetHeight();
    const bool negative = m_score < 0;
    const int left = m_rect.left;
    const int top = m_y;
    m_backPicture.DrawImage(dc, left, top, BACK_WIDTH, backHeight,
                            (negative ? FRAME_MINUS : FRAME_PLUS) * BACK_WIDTH, 0);
    const int backFrame = negative ? FRAME_NEGATIVE_BACK : FRAME_POSITIVE_BACK;
    for (int index = count - 1, x = left + BACK_WIDTH; index >= 0; --index, x += DIGIT_WIDTH) {
        m_backPicture.DrawImage(dc, x, top, BACK_WIDTH, backHeight, backFrame * BACK_WIDTH, 0);
        const int value = ShownDigit(index);
        // Half way through a count the digit is drawn shifted up by half its height, with the top
        // of the next one below it; 9 is followed by 0.
        const int scrolled = index == m_currentIndex ? digitHeight * m_subStep / 2 : 0;
        m_digitPicture.DrawImage(dc, x, top + DIGIT_TOP, DIGIT_WIDTH, digitHeight - scrolled,
                                 value * DIGIT_WIDTH, scrolled);
        if (scrolled > 0) {
            m_digitPicture.DrawImage(dc, x, top + DIGIT_TOP + digitHeight - scrolled, DIGIT_WIDTH, scrolled,
                                     ((value + 1) % 10) * DIGIT_WIDTH, 0);
        }
    }
}

} // namespace Hessory
