/*
 * Fills a user record with a chair, the seated status and a nickname cut to fit its fixed field.
 */
#include "CClientUserItem.h"

#include <algorithm>
#include <iterator>

CClientUserItem::CClientUserItem(WORD chair, std::u16string_view nickName) {
    m_info.wChairID = chair;
    m_info.cbUserStatus = US_SIT;
    SetNickName(nickName);
}

void CClientUserItem::SetNickName(std::u16string_view nickName) {
    constexpr std::size_t capacity = std::size(ClientUserInfo{}.szNickName) - 1;
    std::size_t length = std::min(nickName.size(), capacity);
    // Do not leave half of a surrogate pair at the end.
    if (length > 0 && length < nickName.size() && nickName[length - 1] >= 0xD800 &&
        nickName[length - 1] < 0xDC00) {
        --length;
    }
    // Clearing the whole field removes the rest of a longer earlier name and leaves a terminator
    // after the new one.
    std::fill(std::begin(m_info.szNickName), std::end(m_info.szNickName), u'\0');
    std::copy_n(nickName.begin(), length, m_info.szNickName);
}
