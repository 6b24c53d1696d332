// The frame's message area: each call adds one line.
#pragma once

#include "classlib/WinTypes.h"

class ITableMessageSink {
public:
    virtual ~ITableMessageSink() = default;

    virtual void AppendNoticeText(LPCWSTR text) = 0;
    virtual void AppendSystemText(LPCWSTR text) = 0;
    // Colours are COLORREF values: the text's and the line's background.
    virtual void AppendColouredText(LPCWSTR text, DWORD textColour, DWORD backColour) = 0;
};
