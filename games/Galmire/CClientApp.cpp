/*
 * Builds the client engine for a frame version that unpacks to 6, 6, at least 8 and 0, such as
 * 0x06060800, and returns null otherwise.
 */
#include "CClientApp.h"

#include "CClientEngine.h"

namespace Galmire {

CTovrelEngine* CClientApp::CreateClientEngine(DWORD frameVersion) {
    const BYTE major = HIBYTE(HIWORD(frameVersion));
    const BYTE minor = LOBYTE(HIWORD(frameVersion));
    const BYTE edition = HIBYTE(LOWORD(frameVersion));
    const BYTE build = LOBYTE(LOWORD(frameVersion));
    if (major != 6 || minor != 6 || edition < 8 || build != 0) {
        return nullptr;
    }
    return new CClientEngine();
}

} // namespace Galmire
