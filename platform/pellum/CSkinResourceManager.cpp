/*
 * Creates the shared font on the first GetInstance call, which also sets the static pointer; until
 * that call the pointer is null.
 */
#include "CSkinResourceManager.h"

CSkinResourceManager* CSkinResourceManager::m_pSkinResourceManager = nullptr;

CSkinResourceManager::CSkinResourceManager() {
    m_defaultFont.CreateFont(-12, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

CSkinResourceManager* CSkinResourceManager::GetInstance() {
    static CSkinResourceManager instance;
    m_pSkinResourceManager = &instance;
    return m_pSkinResourceManager;
}
