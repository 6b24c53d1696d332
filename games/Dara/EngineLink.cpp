/*
 * Looks up the engine or the global units afresh at each call, so callers need not hold a pointer
 * to either. A 0 from SendEngineMessage can also be the handler's own answer, so it does not prove
 * that no engine exists.
 */
#include "EngineLink.h"

#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/IFrameChannel.h"

namespace Dara {

LRESULT SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    if (engine == nullptr || engine->GetSafeHwnd() == nullptr) {
        return 0;
    }
    return engine->SendMessage(message, wParam, lParam);
}

IFrameChannel* QueryFrameChannel() {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    return units != nullptr ? static_cast<IFrameChannel*>(units->QueryGlobalModule(
                                  FrameChannelModuleId, IID_IFrameChannel, FrameChannelVersion))
                            : nullptr;
}

} // namespace Dara
