// Combo boxes over the platform's combo box: CBS_DROPDOWNLIST (choose only) and CBS_DROPDOWN /
// CBS_SIMPLE (with an edit). The height given at creation is the height with the list dropped; the
// closed box keeps its natural height. A person's choice sends CBN_SELCHANGE (SetCurSel does not);
// typing in the edit sends CBN_EDITCHANGE. An index out of range gives CB_ERR and changes nothing.
#pragma once

#include "CWnd.h"
#include "ControlTypes.h"

class CComboBox : public CWnd {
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
    // -1 clears the selection (and returns CB_ERR, as the platform does).
    int SetCurSel(int index);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetLBText(int index, CString& text) const;
    // buffer must hold GetLBTextLen(index) + 1 characters.
    int GetLBText(int index, LPWSTR buffer) const;
    int GetLBTextLen(int index) const;
    int FindStringExact(int start, LPCWSTR text) const;
    // Selects the first item from after `start` whose text begins with `text`; its index or CB_ERR.
    int SelectString(int start, LPCWSTR text);
    BOOL LimitText(int maxChars);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PlaceWidget(int x, int y, int width, int height) override;
};
