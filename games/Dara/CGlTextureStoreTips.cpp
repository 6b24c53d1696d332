// The store's modal tip boxes.
#include "CAudioManager.h"
#include "CDialogMessage.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "GlSceneState.h"
#include "classlib/CWinApp.h"

#include <utility>

namespace Dara {
namespace {

// Runs the box with the custom cursor cleared, then hands the focus back.
template <typename Show> INT_PTR RunTipBox(CWnd* view, Show show) {
    const CGameOptionRecord& options = GetGameOptions();
    // A volume of -3000 or lower skips the sound just as the switch does.
    if (options.bDaraAllowSound != 0 && options.nVolumeSound >= -2999) {
        GetAudioManager()->PlayEffect(u"/Sound/TIP_BOX_POP_UP.wav");
    }
    // The cursor texture is taken out before the box opens and put back once it has closed.
    CGlTexture* const cursor = std::exchange(GetCustomCursor().texture, nullptr);
    CDialogMessage dialog;
    const INT_PTR result = show(dialog);
    GetCustomCursor().texture = cursor;
    // The view comes second so that it ends up with the focus when there is one.
    if (CWnd* main = AfxGetMainWnd()) {
        main->SetFocus();
    }
    if (view != nullptr) {
        view->SetFocus();
    }
    return result;
}

} // namespace

// The box has closed by the time this returns, so the captured text pointer need only last for the
// call.
INT_PTR CGlTextureStore::ShowTipBox(LPCWSTR text) {
    return RunTipBox(m_viewWindow, [text](CDialogMessage& dialog) { return dialog.ShowMessage(text); });
}

INT_PTR CGlTextureStore::ShowTipBoxWithLink(LPCWSTR text, LPCWSTR link) {
    return RunTipBox(m_viewWindow,
                     [text, link](CDialogMessage& dialog) { return dialog.ShowMessageWithLink(text, link); });
}

} // namespace Dara
