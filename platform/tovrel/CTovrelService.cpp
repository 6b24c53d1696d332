/*
 * Connects an application that made its own window and engine to the current TableFrame, giving up
 * before anything is attached when either the frame or the application is absent.
 */
#include "CTovrelService.h"

#include "CTovrelApp.h"
#include "TableFrame.h"

bool CTovrelService::CreateTovrelService() {
    orvanta::frame::TableFrame* frame = orvanta::frame::TableFrame::Current();
    CTovrelApp* app = CTovrelApp::GetInstance();
    if (frame == nullptr || app == nullptr) {
        return false;
    }
    if (frame->Options().failTovrelService) {
        frame->WriteLog("the frame service is made to fail");
        return false;
    }
    return frame->AttachClient(*app);
}
