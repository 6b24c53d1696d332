/*
 * Draws an avatar portrait through the device's painter, or nothing when the device or its painter
 * is null; the gender follows the id's parity, so id 7 is drawn with GENDER_FEMALE.
 */
#include "CTovrelAvatar.h"

#include "FramePainter.h"
#include "IClientUserItem.h"
#include "brannic/CD3DDevice.h"

#include <QRectF>

// Even avatar ids are men's portraits, odd ones women's.
void CTovrelAvatar::DrawUserAvatar(CD3DDevice* device, int x, int y, WORD avatarId) {
    if (device == nullptr || device->Painter() == nullptr) {
        return;
    }
    const BYTE gender = avatarId % 2 == 0 ? GENDER_MALE : GENDER_FEMALE;
    orvanta::frame::PaintAvatar(*device->Painter(),
                                QRectF(x, y, orvanta::frame::AvatarSide, orvanta::frame::AvatarSide), gender,
                                avatarId, false);
}
