// What the bank, chat and shop window tests share: the program's folder, a view window for the edits,
// the frame's channel module of the test's own, and the texts of the tip boxes shown.
#pragma once

#include "../tests/PictureModule.h"
#include "../tests/RecordingEngine.h"
#include "CDialogMessage.h"
#include "CGlTextureStore.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/IFrameChannel.h"

#include <string>
#include <tuple>
#include <vector>

namespace Dara {

// Gives the window tests a common fixture in which a window can load its textures, find the
// frame's channel and show a tip box without a real frame or user. The channel answers true to
// what is sent and keeps it for the test to compare. SetUp goes from clock to program path, view,
// textures and channel, and TearDown undoes them.
class RecordingChannel : public IFrameChannel {
public:
    struct Data {
        WORD mainCommand;
        WORD subCommand;
        std::vector<BYTE> bytes;
    };
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override {
        return guid == IID_IFrameChannel && version == FrameChannelVersion ? this : nullptr;
    }
    bool SendChannelData(WORD mainCommand, WORD subCommand, const void* data, WORD size) override {
        const auto* bytes = static_cast<const BYTE*>(data);
        // Copies size bytes, so the record stays valid after the caller's buffer is gone.
        sent.push_back({mainCommand, subCommand, std::vector<BYTE>(bytes, bytes + size)});
        return true;
    }
    bool SendChatPhrase(DWORD target, LPCWSTR text, DWORD colour) override {
        // The text is copied into a string, so it must not be null.
        phrases.emplace_back(target, text, colour);
        return true;
    }
    bool SetFrameWndSink(void*) override { return true; }
    bool SetFrameControlSink(void*) override { return true; }

    std::vector<Data> sent;
    std::vector<std::tuple<DWORD, std::u16string, DWORD>> phrases;
};

class GameWindowTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        // The path is a member, so the pointer stays valid until TearDown clears the override.
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        ASSERT_TRUE(view.Create(nullptr, u"view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 0));
        LoaderParameters parameters{&device, &view};
        // Needs the program path, the file written above and the created view, so it comes after
        // them.
        GetTextureStore()->LoadAllTextures(&parameters);
        Units().RegisterGlobalModule(FrameChannelModuleId, &channel);
    }
    void TearDown() override {
        // The units may outlive this fixture, so they must not keep a pointer to its channel.
        Units().RegisterGlobalModule(FrameChannelModuleId, nullptr);
        view.DestroyWindow();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    // The program's units when some already exist, else the test's own.
    CGlobalUnits& Units() {
        return CGlobalUnits::GetInstance() != nullptr ? *CGlobalUnits::GetInstance() : units;
    }
    // The next tip box's text is kept in tips; it ends with OK.
    void ExpectTipBox() {
        // Call this before the action that shows the box, once for each box. The step captures the
        // fixture and must run while the test lives. A dialog of another class also ends with OK,
        // but adds nothing to tips.
        ModalScript::Queue([this](ModalLoop& loop) {
            if (loop.dialog != nullptr && loop.dialog->IsKindOf(RUNTIME_CLASS(CDialogMessage))) {
                tips.emplace_back(static_cast<CDialogMessage*>(loop.dialog)->GetText());
            }
            loop.End(IDOK);
        });
    }
    static CString TextOf(const CWnd& edit) {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    static CRect PlaceOf(CWnd& edit) {
        // GetWindowRect gives screen coordinates; they are turned into the parent's, so the edit
        // must have a parent.
        CRect rect;
        edit.GetWindowRect(&rect);
        edit.GetParent()->ScreenToClient(&rect);
        return rect;
    }

    TestFolder folder;
    std::u16string program;
    CGlobalUnits units;
    RecordingChannel channel;
    RecordingEngine engine;
    CGlDevice device;
    CWnd view;
    std::vector<std::u16string> tips;
};

} // namespace Dara
