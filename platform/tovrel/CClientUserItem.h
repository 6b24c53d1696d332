// The frame's user item: one ClientUserInfo, changed only by the frame.
#pragma once

#include "IClientUserItem.h"

#include <string_view>

// The getters read straight from one record, so a change made through Info() or SetNickName shows
// at the next call. The pointers from GetUserInfo and GetNickName point into this object: they
// last as long as it does, and what they point to changes in place.
class CClientUserItem final : public IClientUserItem {
public:
    CClientUserItem(WORD chair, std::u16string_view nickName);

    const ClientUserInfo* GetUserInfo() const override { return &m_info; }
    BYTE GetUserGender() const override { return m_info.cbGender; }
    DWORD GetUserValueA() const override { return m_info.dwUserValueA; }
    LPCWSTR GetNickName() const override { return m_info.szNickName; }
    DWORD GetUserValueB() const override { return m_info.dwUserValueB; }
    WORD GetChairID() const override { return m_info.wChairID; }
    BYTE GetUserStatus() const override { return m_info.cbUserStatus; }
    INT64 GetUserScore() const override { return m_info.lScore; }
    DWORD GetUserWinCount() const override { return m_info.dwWinCount; }
    DWORD GetUserLostCount() const override { return m_info.dwLostCount; }
    DWORD GetUserDrawCount() const override { return m_info.dwDrawCount; }
    WORD GetUserAvatarID() const override { return m_info.wAvatarID; }
    INT64 GetUserInsure() const override { return m_info.lInsure; }
    DWORD GetUserExtraValue() const override { return m_info.dwExtraValue; }

    // A name longer than the record's field is cut at a whole character.
    void SetNickName(std::u16string_view nickName);
    // Writing szNickName through this reference skips the cutting and the terminator that
    // SetNickName provides.
    ClientUserInfo& Info() { return m_info; }

private:
    // The braces give the fields that the constructor does not set a defined starting value.
    ClientUserInfo m_info{};
};
