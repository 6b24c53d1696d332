// Dialog templates, written in code: the dialog's size in dialog units, its caption, style and font, and
// a table of its controls (class, text, id, style, place in dialog units). A client registers its
// templates by id while the program starts, and CDialog(IDD_...) finds them:
//
//     const DialogTemplate::Registration optionTemplate(IDD_OPTION, {
//         186, 95, u"游戏选项", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, u"宋体", 9,
//         {
//             {WC_BUTTON, u"允许旁观", IDC_LOOKON, BS_AUTOCHECKBOX | WS_TABSTOP, 14, 12, 80, 10},
//             {WC_COMBOBOX, nullptr, IDC_TIME, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 14, 30, 60, 80},
//             {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 70, 50, 14},
//             {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 70, 50, 14},
//         }});
//
// Controls are made visible (WS_CHILD | WS_VISIBLE are added). A class other than the controls' makes a
// plain window of that class, for DDX_Control to hand to the client's own window object.
#pragma once

#include "ControlTypes.h"
#include "WinTypes.h"

#include <vector>

struct DialogItem {
    LPCWSTR className;
    LPCWSTR text;
    UINT id;
    DWORD style;
    short x, y, cx, cy;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    short cx = 0, cy = 0;
    LPCWSTR caption = nullptr;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    LPCWSTR faceName = u"MS Shell Dlg";
    WORD pointSize = 8;
    std::vector<DialogItem> items;
    // A child dialog's place in its parent, in dialog units.
    short x = 0, y = 0;
    DWORD exStyle = 0;

    // A later registration of an id replaces the earlier.
    static void Register(UINT id, DialogTemplate dialogTemplate);
    // Null when no template has the id.
    static const DialogTemplate* Find(UINT id);

    struct Registration {
        Registration(UINT id, DialogTemplate dialogTemplate) { Register(id, std::move(dialogTemplate)); }
    };
};
