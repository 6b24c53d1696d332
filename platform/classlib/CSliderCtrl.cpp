/*
 * Presents a QSlider as a trackbar that reports a person's moves to its parent as scroll messages.
 * MakeWidget sets the defaults and connects two signals: actionTriggered for steps and drags,
 * sliderReleased for the end of a drag. Both go through NotifyScroll, which picks the message and
 * packs code and position. Range, position and sizes are kept in the QSlider itself, so without
 * one the getters return 0 and the setters have no effect.
 */
#include "CSliderCtrl.h"

#include <QSlider>

namespace {

// The platform's trackbar starts at 0..100 with pages of a fifth.
constexpr int DefaultMaximum = 100;
constexpr int DefaultPage = 20;

// Null when the window has no widget or one that is not a QSlider.
QSlider* SliderOf(const CWnd& window) {
    return qobject_cast<QSlider*>(window.Widget());
}

// Add steps raise the value and map to the DOWN codes, so TB_BOTTOM is the maximum. SliderMove,
// the action of a drag, falls to the default.
UINT CodeOfAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return TB_BOTTOM;
    default:
        return TB_THUMBTRACK;
    }
}

// Looks up the parent at each call and sends nothing when there is none. SendMessage returns after
// the parent has handled the message, so the codes arrive in the order they are sent.
void NotifyScroll(HWND slider, UINT code, int position) {
    CWnd* window = CWnd::FromHandle(slider);
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const UINT message = (window->GetStyle() & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL;
    // Other codes carry 0 in the high word, and a handler must call GetPos for the position. The
    // field holds 16 bits, so -1 travels as 65535.
    const bool withPosition = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    parent->SendMessage(message,
                        MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(withPosition ? position : 0)),
                        reinterpret_cast<LPARAM>(slider));
}

} // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}

QWidget* CSliderCtrl::MakeWidget(QWidget* parent) {
    const HWND handle = GetSafeHwnd();
    const bool vertical = (GetStyle() & TBS_VERT) != 0;
    auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    slider->setRange(0, DefaultMaximum);
    slider->setPageStep(DefaultPage);
    slider->setSingleStep(1);
    // The platform's vertical trackbar has its minimum at the top.
    slider->setInvertedAppearance(vertical);
    slider->setTickPosition((GetStyle() & TBS_NOTICKS) != 0 ? QSlider::NoTicks : QSlider::TicksBelow);
    // While the signal runs, the slider's position has moved but its value not yet: GetPos reads the
    // position.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider, handle](int action) {
        if (action == QAbstractSlider::SliderNoAction) {
            return;
        }
        NotifyScroll(handle, CodeOfAction(action), slider->sliderPosition());
        // A step is complete at once, so its end is sent here. A drag repeats SliderMove, and its
        // end waits for sliderReleased.
        if (action != QAbstractSlider::SliderMove) {
            NotifyScroll(handle, TB_ENDTRACK, slider->sliderPosition());
        }
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [slider, handle] {
        NotifyScroll(handle, TB_THUMBPOSITION, slider->sliderPosition());
        NotifyScroll(handle, TB_ENDTRACK, slider->sliderPosition());
    });
    return slider;
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) {
    if (QSlider* slider = SliderOf(*this)) {
        // A new range can push the value to a limit. The blocker silences the slider's signals
        // until the end of this scope.
        const QSignalBlocker quiet(slider);
        // A maximum below the minimum is raised to it: SetRangeMin(150) on 0..100 gives 150..150,
        // and SetRangeMax(50) on 80..100 gives 80..80.
        slider->setRange(minimum, std::max(minimum, maximum));
    }
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) {
    SetRange(minimum, GetRangeMax(), redraw);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) {
    SetRange(GetRangeMin(), maximum, redraw);
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int position) {
    if (QSlider* slider = SliderOf(*this)) {
        const QSignalBlocker quiet(slider);
        // setValue moves a position outside the range to the nearest limit.
        slider->setValue(position);
    }
}

// Reads the slider's position and not its value, which is the same number NotifyScroll sends;
// during a notification the value would still be the old one.
int CSliderCtrl::GetPos() const {
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->sliderPosition() : 0;
}

// Returns the earlier size, or 0 without a widget, so that a caller can put it back.
int CSliderCtrl::SetPageSize(int size) {
    QSlider* slider = SliderOf(*this);
    if (slider == nullptr) {
        return 0;
    }
    const int before = slider->pageStep();
    slider->setPageStep(size);
    return before;
}

int CSliderCtrl::GetPageSize() const {
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->pageStep() : 0;
}

int CSliderCtrl::SetLineSize(int size) {
    QSlider* slider = SliderOf(*this);
    if (slider == nullptr) {
        return 0;
    }
    const int before = slider->singleStep();
    slider->setSingleStep(size);
    return before;
}

int CSliderCtrl::GetLineSize() const {
    const QSlider* slider = SliderOf(*this);
    return slider != nullptr ? slider->singleStep() : 0;
}

// Sets only the spacing; with TBS_NOTICKS no marks are drawn whatever the frequency. For 0, Qt
// picks the spacing from the step sizes.
void CSliderCtrl::SetTicFreq(int frequency) {
    if (QSlider* slider = SliderOf(*this)) {
        slider->setTickInterval(frequency);
    }
}
