// Run-time class information for window classes: a class that says DECLARE_DYNAMIC in its body and
// IMPLEMENT_DYNAMIC(Class, Base) in one source file answers GetRuntimeClass with its own class record,
// and IsKindOf(RUNTIME_CLASS(Some)) tells whether it is Some or derives from it. CWnd is the root.
#pragma once

#include "WinTypes.h"

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    // This class or one of its bases is `base`.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* current = this; current != nullptr; current = current->m_pBaseClass) {
            if (current == base) {
                return TRUE;
            }
        }
        return FALSE;
    }
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// Leaves the class body in public access.
#define DECLARE_DYNAMIC(theClass)                                                                            \
public:                                                                                                      \
    static const CRuntimeClass class##theClass;                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                               \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass)};                   \
    const CRuntimeClass* theClass::GetRuntimeClass() const {                                                 \
        return RUNTIME_CLASS(theClass);                                                                      \
    }
