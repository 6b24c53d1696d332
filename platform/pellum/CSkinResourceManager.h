// What every skinned window shares: the skin's default font.
#pragma once

#include "classlib/CFont.h"
#include "classlib/WinTypes.h"

class CSkinResourceManager {
public:
    CSkinResourceManager(const CSkinResourceManager&) = delete;
    CSkinResourceManager& operator=(const CSkinResourceManager&) = delete;

    static CSkinResourceManager* GetInstance();

    // "宋体" of 12 pixels. Callers test its handle before selecting it.
    CFont& GetDefaultFont() { return m_defaultFont; }

    // The instance, once GetInstance has made it.
    static CSkinResourceManager* m_pSkinResourceManager;

private:
    CSkinResourceManager();

    CFont m_defaultFont;
};
