// A user at the table as the frame keeps it. The frame owns every user item; a client only reads them.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

// The most chairs a table has.
inline constexpr WORD MAX_CHAIR = 8;

// User status.
inline constexpr BYTE US_NULL = 0;
inline constexpr BYTE US_FREE = 1;
inline constexpr BYTE US_SIT = 2;
inline constexpr BYTE US_READY = 3;
inline constexpr BYTE US_LOOKON = 4;
inline constexpr BYTE US_PLAYING = 5;
inline constexpr BYTE US_OFFLINE = 6;

inline constexpr BYTE GENDER_FEMALE = 0;
inline constexpr BYTE GENDER_MALE = 1;

#pragma pack(push, 1)
struct ClientUserInfo {
    WCHAR szNickName[32];
    BYTE cbGender;
    BYTE cbUserStatus;
    INT64 lScore;
    WORD wChairID;
    WORD wAvatarID;
    INT64 lInsure;
    DWORD dwWinCount;
    DWORD dwLostCount;
    DWORD dwDrawCount;
    DWORD dwUserValueA;
    DWORD dwUserValueB;
    DWORD dwExtraValue;
};
#pragma pack(pop)

static_assert(offsetof(ClientUserInfo, szNickName) == 0);
static_assert(offsetof(ClientUserInfo, cbGender) == 64);
static_assert(offsetof(ClientUserInfo, cbUserStatus) == 65);
static_assert(offsetof(ClientUserInfo, lScore) == 66);
static_assert(offsetof(ClientUserInfo, wChairID) == 74);
static_assert(offsetof(ClientUserInfo, lInsure) == 78);
static_assert(sizeof(ClientUserInfo) == 110);

class IClientUserItem {
public:
    virtual ~IClientUserItem() = default;

    virtual const ClientUserInfo* GetUserInfo() const = 0;
    virtual BYTE GetUserGender() const = 0;
    // Two figures of the user's account that a game may show beside the score: value A is the user's
    // experience, value B the user's charm. The frame takes both from the lobby's user record (the table
    // file's "value_a" and "value_b").
    virtual DWORD GetUserValueA() const = 0;
    virtual LPCWSTR GetNickName() const = 0;
    virtual DWORD GetUserValueB() const = 0;
    virtual WORD GetChairID() const = 0;
    virtual BYTE GetUserStatus() const = 0;
    virtual INT64 GetUserScore() const = 0;
    virtual DWORD GetUserWinCount() const = 0;
    virtual DWORD GetUserLostCount() const = 0;
    virtual DWORD GetUserDrawCount() const = 0;
    virtual WORD GetUserAvatarID() const = 0;
    virtual INT64 GetUserInsure() const = 0;
    virtual DWORD GetUserExtraValue() const = 0;
};
