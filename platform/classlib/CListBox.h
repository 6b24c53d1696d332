// List boxes of one selection over the platform's list view. Each item has its text and a value of the
// caller's (item data). LBS_SORT keeps AddString's items in order; LBS_NOTIFY sends LBN_SELCHANGE and
// LBN_DBLCLK to the parent when a person changes the selection or double-clicks (not for SetCurSel). An
// index out of range gives LB_ERR and changes nothing.
#pragma once

#include "CWnd.h"
#include "ControlTypes.h"

class CListBox : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCWSTR text);
    // index -1: at the end.
    int InsertString(int index, LPCWSTR text);
    // Returns the number of items left.
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection (and returns LB_ERR, as the platform does).
    int SetCurSel(int index);
    int GetText(int index, CString& text) const;
    // buffer must hold GetTextLen(index) + 1 characters.
    int GetText(int index, LPWSTR buffer) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    // From after `start` (-1: from the top), wrapping; the prefix or whole text without regard to case.
    int FindString(int start, LPCWSTR text) const;
    int FindStringExact(int start, LPCWSTR text) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};
