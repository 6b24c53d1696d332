// A table view drawn with a device context: each paint draws the whole table into the frame's back
// buffer through DrawTableView and then shows the buffer, so nothing flickers.
#pragma once

#include "CTovrelView.h"
#include "classlib/CBitmap.h"

class CTovrelViewGDI : public CTovrelView {
public:
    CTovrelViewGDI();
    ~CTovrelViewGDI() override;

    // The whole table, on the back buffer of the view's size.
    virtual void DrawTableView(CDC* dc, int width, int height);
    virtual bool RealizeWIN7();

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

    DECLARE_MESSAGE_MAP()

private:
    CDC m_bufferDC;
    CBitmap m_buffer;
    CSize m_bufferSize;
};
