// Single-line edit boxes over the platform's line edit. Styles: ES_NUMBER (only digits can be typed),
// ES_PASSWORD, ES_CENTER / ES_RIGHT, ES_READONLY; WS_BORDER or WS_EX_CLIENTEDGE give a frame. Text
// changes send EN_CHANGE to the parent; the parent's WM_CTLCOLOREDIT answer (WM_CTLCOLORSTATIC for a
// read-only box) colours it; unanswered, it goes back to the box itself (ON_WM_CTLCOLOR_REFLECT). Keys
// and characters reach the box's message map first: a handler that does not call the base
// (CEdit::OnChar, ...) keeps them from the box; one that calls CEdit::OnChar finds the character in the
// text when the call returns; what an input method commits comes as WM_CHAR too. A right press kept
// from the box (an OnRButtonDown that does not call the base) opens no context menu.
#pragma once

#include "CWnd.h"
#include "ControlTypes.h"

class CEdit : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // 0: the largest limit.
    void SetLimitText(UINT maxChars);
    void LimitText(int maxChars = 0) { SetLimitText(static_cast<UINT>(std::max(maxChars, 0))); }
    UINT GetLimitText() const;
    // start -1 removes the selection; end -1 selects to the end. Positions are cut to the text.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Replaces the selection (or inserts at the caret).
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetMargins(UINT left, UINT right);
    // MAKELONG(left, right).
    DWORD GetMargins() const;
    void SetPasswordChar(WCHAR c);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};
