/*
 * Start-up calls that do no work here; those with a result report success.
 */
#include "CWinApp.h"

BOOL AfxOleInit() {
    return TRUE;
}

BOOL AfxInitRichEdit() {
    return TRUE;
}

BOOL AfxInitRichEdit2() {
    return TRUE;
}

void AfxEnableControlContainer() {}

void InitCommonControls() {}

HRESULT CoInitialize(LPVOID) {
    return S_OK;
}

void CoUninitialize() {}
