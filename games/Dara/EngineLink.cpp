#include "EngineLink.h"

#include "tovrel/CTovrelEngine.h"

namespace Dara {

LRESULT SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    if (engine == nullptr || engine->GetSafeHwnd() == nullptr) {
        return 0;
    }
    return engine->SendMessage(message, wParam, lParam);
}

} // namespace Dara
