/*
 * Defines the class records; CWnd's null base ends IsDerivedFrom's walk.
 */
#include "CDialog.h"
#include "CWnd.h"

const CRuntimeClass CWnd::classCWnd = {"CWnd", nullptr};

const CRuntimeClass* CWnd::GetRuntimeClass() const {
    return RUNTIME_CLASS(CWnd);
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)
