// Dialog data exchange: DoDataExchange moves values between a dialog's controls and its members, into
// the controls (UpdateData(FALSE), which OnInitDialog does) or out of them (UpdateData(TRUE), which
// OnOK does). A value that does not convert says so in a box and fails the exchange.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CWnd;

// What Fail throws; UpdateData catches it.
class CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The dialog's control with the id; fails the exchange when there is none.
    CWnd* PrepareCtrl(int id);
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// The control object takes over the dialog's control of that id (once; later calls do nothing).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// A check box's state (BST_*).
void DDX_Check(CDataExchange* dx, int id, int& value);
// The radio button checked in the group that starts at firstId (-1: none).
void DDX_Radio(CDataExchange* dx, int firstId, int& index);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
