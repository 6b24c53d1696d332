// The table view's layers over the sea: bonus wheels, cannons, nets, coins, gift-shot beams, seat
// information, the control bar, the ice pictures, and the bomb banner and explosions.
#include "CTableView.h"
#include "SceneDrawing.h"

#include <cmath>

namespace Dara {

using namespace SceneDrawing;

namespace {

// Added once per drawn frame and not per unit of time, so the lights turn faster at a higher frame
// rate.
constexpr float WheelLightStep = 0.05f;
constexpr double EighthTurn = 0.7853982;
constexpr double WholeTurn = 6.283185482;
constexpr int WheelRadius = 100;
constexpr int PointerReach = 167;
// 0.4 Pi, or 72 degrees to either side of straight up.
constexpr double MyBarrelLimit = 1.2566371;
constexpr int IntroFrames = 150;
constexpr int LeftSeatCount = 2;
constexpr LPCWSTR NumberGlyphs = u"0123456789+-x.";
constexpr LPCWSTR CoinGlyphs = u"+x0123456789";

bool IsUpper(WORD position) {
    return position < 2;
}

// Positions 1 and 2 show the seat's pictures mirrored.
bool IsMirrored(WORD position) {
    return position == 1 || position == 2;
}

// Toward the middle of the table from a seat: down for the upper seats, up for the lower ones.
int TowardTable(WORD position, int distance) {
    return IsUpper(position) ? distance : -distance;
}

// 55..255 and back over 800 ms.
BYTE PulseAlpha(DWORD now) {
    // A triangle wave: 0 ms gives 55, 200 ms gives 155, 400 ms gives 255 and 600 ms gives 155
    // again.
    const DWORD t = now % 800;
    const DWORD up = t < 400 ? t : 800 - t;
    return static_cast<BYTE>(55 + up * 200 / 400);
}

// How much the number at angle phi grows: the one under the pointer is at its natural size.
double NumberGrowth(double phi, WORD position) {
    // The pointer sits at the bottom of an upper seat's wheel (phi = Pi) and at the top of a lower
    // seat's (phi = 0). The result peaks there at Pi / 4 and falls to 0 an eighth of a turn away
    // on either side. The lower case needs two ranges because its peak lies where the angle wraps;
    // phi must already be reduced to one turn from 0.
    if (IsUpper(position)) {
        if (phi >= Pi && phi <= 3.926991) {
            return 3.926991 - phi;
        }
        if (phi >= 2.3561945 && phi <= Pi) {
            return phi - 2.3561945;
        }
        return 0;
    }
    if (phi <= EighthTurn) {
        return EighthTurn - phi;
    }
    if (phi >= 5.4977875 && phi <= 6.2831855) {
        return phi - 5.4977875;
    }
    return 0;
}

// The strips hold equal cells side by side, so the count must match the number of glyphs in the
// picture: 280 wide with 14 glyphs gives 20.
int GlyphWidth(const CGlTexture& strip, int glyphs) {
    return strip.GetWidth() / glyphs;
}

CString AmountText(LPCWSTR before, std::int64_t amount, LPCWSTR after = u"") {
    CString text(before);
    text.AppendFormat(u"%I64d", static_cast<long long>(amount));
    text += after;
    return text;
}

} // namespace

void CTableView::DrawBonusWheels(CGlDevice* device) {
    // The lights advance before the early return, so they keep turning while no user is seated
    // here and no wheel is drawn.
    m_wheelLightOne += WheelLightStep;
    m_wheelLightTwo += WheelLightStep;
    if (m_meUserItem == nullptr) {
        return;
    }
    for (WORD chair = 0; chair < SeatCount; ++chair) {
        const WORD position = GetViewPosition(chair);
        if (m_meChair < SeatCount && position < SeatCount && m_bonusWheel[position] != nullptr) {
            DrawBonusWheel(device, *m_bonusWheel[position]);
        }
    }
}

// The wheel's parts are layered from back to front: hand, star or banner, disc with its light,
// numbers, pointer. The star grows while fadeB runs to 254, and from 255 on the banner takes its
// place, so the two are not drawn together.
void CTableView::DrawBonusWheel(CGlDevice* device, const CBonusWheel& wheel) {
    if (CGlTexture* hand = MainTexture(u"TRUN_HAND"); hand != nullptr && wheel.alphaA > 0) {
        const double share = wheel.fadeA > 254 ? 1.0 : wheel.fadeA / 255.0;
        Draw(device, hand,
             CentredOn(wheel.a.x, wheel.a.y, static_cast<int>(FrameWidth(*hand) * share),
                       static_cast<int>(FrameHeight(*hand) * share)),
             0, AlphaTint(wheel.alphaA));
    }
    if (CGlTexture* star = MainTexture(u"TRUN_TABLE_S");
        star != nullptr && wheel.alphaB > 0 && wheel.fadeB <= 254) {
        const double share = wheel.fadeB / 255.0;
        Draw(device, star,
             CentredOn(wheel.b.x, wheel.b.y, static_cast<int>(FrameWidth(*star) * share),
                       static_cast<int>(FrameHeight(*star) * share)),
             0, AlphaTint(wheel.alphaB));
    }
    if (wheel.alphaB > 0 && wheel.fadeB > 254) {
        DrawWheelBanner(device, wheel);
    }
    // An upper seat's wheel is turned by half a turn, so that the number which a lower seat sees
    // at the top comes to the bottom, where that seat's pointer is.
    const double theta = wheel.angle + (IsUpper(wheel.viewPosition) ? Pi : 0.0);
    CGlTexture* disc = MainTexture(u"TRUN_TABLE_8");
    if (disc != nullptr) {
        Draw(device, disc, NaturalCentredOn(*disc, wheel.c.x, wheel.c.y).TurnedAboutCentre(theta));
        if (CGlTexture* light = MainTexture(u"TRUN_TABLE_LIFHT")) {
            Place place = NaturalCentredOn(*light, wheel.c.x, wheel.c.y);
            place.angle = m_wheelLightTwo;
            // A pivot is measured from the picture's top left corner. It comes from the disc's
            // frame, so the light turns about the wheel's centre only when both pictures have the
            // same frame size.
            place.pivotX = FrameWidth(*disc) / 2.0;
            place.pivotY = FrameHeight(*disc) / 2.0;
            Draw(device, light, place);
        }
    }
    DrawWheelNumbers(device, wheel, theta);
    if (CGlTexture* pointer = MainTexture(u"TRUN_TABLE_WIN")) {
        // The picture's top is 167 above the wheel's centre, and the pivot of 167 below that top
        // falls on the centre again. Turning by Pi about it therefore carries the pointer to the
        // same distance below the wheel for an upper seat.
        Place place = NaturalAt(*pointer, wheel.c.x - pointer->GetWidth() / 2, wheel.c.y - PointerReach);
        if (IsUpper(wheel.viewPosition)) {
            place.angle = Pi;
            place.pivotX = pointer->GetWidth() / 2.0;
            place.pivotY = PointerReach;
        }
        Draw(device, pointer, place);
    }
}

void CTableView::DrawWheelBanner(CGlDevice* device, const CBonusWheel& wheel) {
    CGlTexture* digits = MainTexture(u"NUMBER_YELLOW");
    CGlTexture* gold = MainTexture(u"LITTLE_GOLD");
    // Opening starts where the star's growth ended: fadeB 255 gives 0 and 510 gives 255. The
    // caller's test of fadeB > 254 keeps this from going negative.
    const int open = std::min(wheel.fadeB - 255, 255);
    const CString text = AmountText(u"", wheel.value);
    const int glyph = digits != nullptr ? GlyphWidth(*digits, 14) : 0;
    const int g = text.GetLength() * glyph;
    // The full width leaves 60 beyond the coin and the digits, with a floor of 120. A coin 40 wide
    // and five digits of 20 make 200.
    const int u = std::max((gold != nullptr ? gold->GetWidth() : 0) + g + 60, 120);
    const DWORD tint = AlphaTint(wheel.alphaB);
    if (CGlTexture* band = MainTexture(u"TRUN_TABLE_B")) {
        Draw(device, band, CentredOn(wheel.b.x, wheel.b.y, u * open / 255, FrameHeight(*band)), 0, tint);
    }
    if (CGlTexture* star = MainTexture(u"TRUN_TABLE_S")) {
        // The two stars ride on the ends of the opening band and spin in opposite directions. With
        // a full width of 200 and open at 51, the band is 40 wide and each star is 20 from the
        // middle.
        const int reach = (u / 2) * open / 255;
        Draw(device, star,
             NaturalCentredOn(*star, wheel.b.x - reach, wheel.b.y).TurnedAboutCentre(-m_wheelLightOne), 0,
             tint);
        Draw(device, star,
             NaturalCentredOn(*star, wheel.b.x + reach, wheel.b.y).TurnedAboutCentre(m_wheelLightOne), 0,
             tint);
    }
    // The coin and the amount wait until the band is fully open, since they would stick out of a
    // narrower one.
    if (open != 255) {
        return;
    }
    if (gold != nullptr) {
        Draw(device, gold, NaturalAt(*gold, wheel.b.x - g / 2 - 8, wheel.b.y - gold->GetHeight() / 2), 0,
             tint);
    }
    if (digits != nullptr) {
        CGlTextureStore::DrawGlyphString(device, digits, NumberGlyphs, text, wheel.b.x + 7,
                                         wheel.b.y - digits->GetHeight() / 2, 1, wheel.alphaB);
    }
}

void CTableView::DrawWheelNumbers(CGlDevice* device, const CBonusWheel& wheel, double theta) {
    for (int k = 0; k < 8; ++k) {
        CGlTexture* number = NumberedTexture(u"TRUN_TABLE_NUMBER_", k + 1);
        if (number == nullptr) {
            continue;
        }
        const double turn = theta + k * EighthTurn;
        // fmod keeps the sign of its argument, so a negative turn is lifted into the range of 0 to
        // one turn that NumberGrowth expects. The reduced angle only sets the size; the drawing
        // uses the full turn.
        double phi = std::fmod(turn, WholeTurn);
        if (phi < 0) {
            phi += WholeTurn;
        }
        // 1.2732395 is 4 / Pi, which brings the peak growth of Pi / 4 to 1. Numbers are thus 0.7
        // of their natural size away from the pointer and 0.7 + 0.3, their full size, right under
        // it.
        const double growth = NumberGrowth(phi, wheel.viewPosition) * 1.2732395 * 0.3;
        const int w =
            static_cast<int>(number->GetWidth() * 0.7) + static_cast<int>(growth * number->GetWidth());
        const int h =
            static_cast<int>(number->GetHeight() * 0.7) + static_cast<int>(growth * number->GetHeight());
        // The number is placed upright 100 above the wheel's centre and then turned about that
        // centre. The pivot is computed from the scaled size, so the distance from the centre
        // stays 100 however large the number is.
        Place place{wheel.c.x - w / 2, wheel.c.y - h / 2 - WheelRadius, w, h};
        place.angle = turn;
        place.pivotX = w / 2.0;
        place.pivotY = h / 2.0 + WheelRadius;
        Draw(device, number, place);
    }
}

// Zero is straight up and positive angles lean right: pivot (500, 700) and aim (600, 600) give Pi
// / 4. While the gift shot fires, the barrel follows the beam's target and not the aim point. Only
// the viewer's own barrel is limited. The position must be below SeatCount, which DrawCannons
// checks.
double CTableView::CannonAngle(WORD position) const {
    const CPoint pivot = m_cannonPivot[position];
    const CPoint aim = m_giftFiring[position] != 0 ? m_beamTarget[position] : m_aimPoint[position];
    const double angle = Pi / 2 - std::atan2(pivot.y - aim.y, aim.x - pivot.x);
    return IsMyPosition(position) ? std::clamp(angle, -MyBarrelLimit, MyBarrelLimit) : angle;
}

void CTableView::DrawCannons(CGlDevice* device, DWORD now) {
    for (const WORD position : OccupiedPositions()) {
        if (position < SeatCount) {
            DrawCannon(device, position, now);
        }
    }
}

// Base, seat marks and energy bar go down before the barrel, so the barrel lies over them. The
// gift caption comes last, above the whole cannon.
void CTableView::DrawCannon(CGlDevice* device, WORD position, DWORD now) {
    const CPoint seat = m_seatPoint[position];
    if (CGlTexture* bottom = MainTexture(u"CANNON_BOTTOM")) {
        const int w = bottom->GetWidth();
        const int h = bottom->GetHeight();
        // The seat point is the middle of the base's lower edge. For an upper seat the base is
        // turned half round about that very point, so it extends downward from it.
        Place place{seat.x - w / 2, seat.y - h, w, h};
        if (IsUpper(position)) {
            place.angle = Pi;
            place.pivotX = w / 2.0;
            place.pivotY = h;
        }
        Draw(device, bottom, place.Mirrored(IsMirrored(position)));
    }
    DrawSeatMarks(device, position);
    DrawEnergyBar(device, position, now);
    DrawBarrel(device, position, CannonAngle(position), now);
    if (CGlTexture* caption = MainTexture(u"LASER_SUBTITLES");
        caption != nullptr && m_giftGlow[position] > 0) {
        const CPoint pivot = m_cannonPivot[position];
        // The size follows the glow without a limit while the opacity stops at 255: a glow of 510
        // draws the caption at twice its size and full strength.
        const double share = m_giftGlow[position] / 255.0;
        Draw(device, caption,
             CentredOn(pivot.x, pivot.y + TowardTable(position, 150),
                       static_cast<int>(FrameWidth(*caption) * share),
                       static_cast<int>(FrameHeight(*caption) * share)),
             0, AlphaTint(std::min(m_giftGlow[position], 255)));
    }
}

void CTableView::DrawSeatMarks(CGlDevice* device, WORD position) {
    const CPoint seat = m_seatPoint[position];
    // Even positions have their marks to the right of the seat point and odd ones to the left.
    const int side = position % 2 == 0 ? 55 : -55;
    if (CGlTexture* delay = MainTexture(u"DELAY_INFO")) {
        const DWORD latency = m_latency[position];
        const Place place = NaturalCentredOn(*delay, seat.x + side, seat.y + TowardTable(position, 69));
        Draw(device, delay, place, latency < 200 ? 0 : (latency < 1000 ? 1 : 2));
        // The hover area is taken from the place just drawn. It is renewed only when the picture
        // is available; otherwise the earlier rectangle stays.
        m_hoverRect[position] = CRect(place.x, place.y, place.x + place.w, place.y + place.h);
    }
    CGlTexture* digits = MainTexture(u"DARA_NET_NUMBER");
    if (digits == nullptr) {
        return;
    }
    // The strip has eight cells, so the level is held to 7 to keep the source rectangle inside it.
    const int level = std::min<int>(m_cannonLevel[position], 7);
    const int gw = GlyphWidth(*digits, 8);
    const int gh = digits->GetHeight();
    double scale = 1.0;
    if (m_cannonFlash[position] != 0) {
        const int frame = m_cannonFlashFrame[position];
        // After a change of level the digit swells and shrinks again: frame 4 gives about 1.67
        // times the size, and frames 2 and 6 both give about 1.33. Its centre stays put, because
        // half of the scaled size is subtracted below.
        scale = 1.0 + (frame > 4 ? 8 - frame : frame) / 6.0;
    }
    const int w = static_cast<int>(gw * scale);
    const int h = static_cast<int>(gh * scale);
    digits->DrawImage(device, seat.x + side - w / 2, seat.y + TowardTable(position, 45) - h / 2, w, h,
                      gw * level, 0, gw, gh);
}

// The bar is filled from below, and a seat whose energy has reached the threshold gets another bar
// picture and the extra effects. The energy is below the threshold whenever the fraction is
// computed, so the filled part cannot exceed the bar.
void CTableView::DrawEnergyBar(CGlDevice* device, WORD position, DWORD now) {
    const DWORD threshold = m_energyThreshold;
    const bool full = threshold == 0 || m_energy[position] >= threshold;
    CGlTexture* bar = MainTexture(full ? u"ENERGY_FULL_BAR" : u"ENERGY_BAR");
    if (bar == nullptr) {
        return;
    }
    const CPoint mark = m_energyMark[position];
    const int w = bar->GetWidth();
    const int h = bar->GetHeight();
    // The bar hangs from the mark at the upper seats and stands on it at the lower ones, clear of the
    // control bar.
    const int left = mark.x - w / 2;
    const int top = IsUpper(position) ? mark.y : mark.y - h;
    // A threshold of 0 (none set) shows the bar full instead of dividing by it.
    const int filled = full ? h : static_cast<int>(static_cast<double>(h) * m_energy[position] / threshold);
    // The texture is shared by all seats, so the mirror setting is cleared right after the draw.
    // Source and target cover the same lower rows: with height 120, threshold 200 and energy 50,
    // the lowest 30 rows are drawn, starting 90 below the top.
    bar->SetMirror(IsMirrored(position) ? 1 : 0);
    bar->DrawImage(device, left, top + h - filled, w, filled, 0, h - filled, w, filled);
    bar->SetMirror(0);
    if (!full) {
        return;
    }
    const BYTE pulse = FoldedAlpha(now / 2);
    if (CGlTexture* alarm = MainTexture(u"ENERGY_FULL_ALARM")) {
        Draw(device, alarm, NaturalCentredOn(*alarm, mark.x, mark.y), 0, AlphaTint(55 + pulse));
    }
    if (CGlTexture* effect = MainTexture(u"ENERGY_FULL_EFFECT")) {
        Draw(device, effect, NaturalCentredOn(*effect, mark.x, mark.y), static_cast<int>((now / 80) % 10));
    }
    if (CGlTexture* sun = MainTexture(u"ENERGY_FULL_SUN")) {
        // The sun rises and falls with the pulse: at 200 it is lifted by its own full height.
        const int bob = static_cast<int>(0.005 * pulse * sun->GetHeight());
        Draw(device, sun, NaturalCentredOn(*sun, mark.x, top - bob));
    }
    if (CGlTexture* caption = MainTexture(u"ENERGY_FULL"); caption != nullptr && IsMyPosition(position)) {
        Draw(device, caption, NaturalCentredOn(*caption, mark.x, top - caption->GetHeight()));
    }
}

// Chooses barrel picture, frame and place, then draws the barrel, its cross-fade during a level
// change, the target highlight and the muzzle picture. It also maintains m_drawnLevel, so it has
// to run each frame for a seat for the fade to start from the right level.
void CTableView::DrawBarrel(CGlDevice* device, WORD position, double angle, DWORD now) {
    const CPoint pivot = m_cannonPivot[position];
    const bool gift = m_giftArmed[position] != 0 || m_giftFiring[position] != 0;
    const bool special = m_propMode[position] >= 3 && m_propMode[position] <= 7;
    // A gift shot, armed or firing, takes precedence over a prop mode, and a prop mode over the
    // cannon level. Level 0 uses the picture numbered 1.
    auto barrelOf = [&](int level) {
        if (gift) {
            return MainTexture(u"CANNON_PLATFORM_LASER");
        }
        return special ? MainTexture(u"CANNON_PLATFORM_SPECIAL")
                       : NumberedTexture(u"CANNON_PLATFORM_", level + 1);
    };
    // The first shot found for this position sets the recoil frame; further shots of the same seat
    // have no effect on it.
    const CBulletMover* shot = nullptr;
    for (int i = 0; shot == nullptr && i < m_shotArray.GetCount(); ++i) {
        shot = m_shotArray[i]->viewPosition == position ? m_shotArray[i] : nullptr;
    }
    static constexpr int BeamFrames[4] = {2, 3, 4, 3};
    // While the gift shot fires, each entry lasts two counts: a beam frame of 5 gives index 2 and
    // so frame 4. Otherwise frame 0 is the barrel at rest, and a shot runs from frame 1 up.
    const int frame = m_giftFiring[position] != 0 ? BeamFrames[(m_beamFrame[position] / 2) & 3]
                                                  : (shot != nullptr ? 1 + shot->frame : 0);
    CGlTexture* bottom = MainTexture(u"CANNON_BOTTOM");
    auto placeOf = [&](const CGlTexture& barrel) {
        const int w = FrameWidth(barrel);
        const int h = FrameHeight(barrel);
        // A gift barrel is centred on the pivot, as is any barrel when the base picture is
        // missing. The others have their top edge half a base height above the pivot. The turn is
        // about the barrel picture's own centre in either case.
        const int top = gift || bottom == nullptr ? pivot.y - h / 2 : pivot.y - bottom->GetHeight() / 2;
        return Place{pivot.x - w / 2, top, w, h}.TurnedAboutCentre(angle);
    };
    const bool switching = m_cannonFlash[position] != 0;
    // The remembered level is updated only outside a change, so during one it still holds the old
    // level for the barrel that fades out.
    if (!switching) {
        m_drawnLevel[position] = m_cannonLevel[position];
    }
    CGlTexture* barrel = barrelOf(m_cannonLevel[position]);
    if (switching) {
        // 31.875 is 255 / 8, so the fade takes eight frames: at frame 4 the new barrel has alpha
        // 127 and the old one 128.
        const int alpha = static_cast<int>(m_cannonFlashFrame[position] * 31.875);
        if (CGlTexture* old = barrelOf(m_drawnLevel[position])) {
            Draw(device, old, placeOf(*old), frame, AlphaTint(255 - alpha));
        }
        if (barrel != nullptr) {
            Draw(device, barrel, placeOf(*barrel), frame, AlphaTint(alpha));
        }
    } else if (barrel != nullptr) {
        Draw(device, barrel, placeOf(*barrel), frame);
    }
    const int kind = m_propBar.GetSelectedPropKind();
    // With a prop of kind 1 selected the other players' barrels pulse, and with kind 2 the
    // viewer's own does too.
    if (barrel != nullptr && ((kind == 1 && !IsMyPosition(position)) || kind == 2)) {
        Draw(device, barrel, placeOf(*barrel), frame, AlphaTint(PulseAlpha(now)), true);
    }
    // An armed gift shot shows its charging picture, sixteen frames of 45 ms, in place of the
    // ordinary muzzle flame. That flame needs a shot in progress.
    if (m_giftArmed[position] != 0) {
        if (CGlTexture* charge = MainTexture(u"BULLET_LASER_FLAME")) {
            Draw(device, charge, NaturalCentredOn(*charge, pivot.x, pivot.y).TurnedAboutCentre(angle),
                 static_cast<int>((now / 45) & 15));
        }
    } else if (CGlTexture* flame = MainTexture(u"CANNON_FLAME"); flame != nullptr && shot != nullptr) {
        Draw(device, flame, NaturalCentredOn(*flame, pivot.x, pivot.y).TurnedAboutCentre(angle), frame & 3);
    }
}

void CTableView::DrawNets(CGlDevice* device) {
    CGlTexture* net = MainTexture(u"NET");
    CGlTexture* buoy = MainTexture(u"BUOY");
    for (int i = 0; i < m_netArray.GetCount(); ++i) {
        const CNetSprite& one = *m_netArray[i];
        const int f = one.frame;
        // A net is opaque through frame 16 and then fades: frame 17 gives 223, frame 20 gives 127
        // and frame 24 gives 0. The lower bound keeps later frames at 0, since a negative alpha
        // would corrupt the shifted colour.
        const int alpha = f < 17 ? 255 : std::max(static_cast<int>((24 - f) * 31.875), 0);
        const int base = one.cannonLevel * 15 + 100;
        // Over eight frames the wobble runs 0, 1, 2, 3, 3, 2, 1, 0, each step adding 4 percent of
        // the base. Level 2 has a base of 130, so frame 3 draws it at 145.
        const int wobble = (f & 7) < 4 ? (f & 7) : 7 - (f & 7);
        const int size = base + static_cast<int>(wobble * base * 0.04);
        const Place place = CentredOn(MapSceneX(one.x), MapSceneY(one.y), size, size);
        const DWORD shade = static_cast<DWORD>(alpha) << 24;
        Draw(device, net, place, 0, shade | 0xFFFFFFU);
        // Both pictures share place and alpha, but only the buoy takes the sprite's own colour;
        // its top byte is masked off so that it cannot disturb the fade.
        Draw(device, buoy, place, 0, shade | (one.colour & 0xFFFFFFU));
    }
}

void CTableView::DrawCoins(CGlDevice* device) {
    auto sheets = [](int awardMode) {
        const bool medal = awardMode == 1;
        return std::array<CGlTexture*, 3>{MainTexture(medal ? u"GOLD_FLAME_W" : u"GOLD_FLAME"),
                                          MainTexture(medal ? u"GOLD_W" : u"GOLD"),
                                          MainTexture(medal ? u"GOLD_ADD_NUMBER_W" : u"GOLD_ADD_NUMBER")};
    };
    for (int i = 0; i < m_coinRiserArray.GetCount(); ++i) {
        const CCoinMover& coin = *m_coinRiserArray[i];
        const auto [flame, gold, digits] = sheets(coin.awardMode);
        const int x = MapSceneX(coin.x);
        const int y = MapSceneY(coin.y);
        // This keeps the width of the last sheet drawn, the coin if there is one and otherwise the
        // flame. The amount is set against that sheet's right edge.
        int w = 0;
        for (CGlTexture* sheet : {flame, gold}) {
            if (sheet != nullptr) {
                w = FrameWidth(*sheet);
                Draw(device, sheet, NaturalAt(*sheet, x - w / 2, y - 17), coin.frame % 10);
            }
        }
        if (digits != nullptr) {
            // The whole 64-bit amount.
            CGlTextureStore::DrawGlyphString(device, digits, CoinGlyphs, AmountText(u"+", coin.amount),
                                             x + w / 2 - 20, y - 14, 0, 255);
        }
    }
    for (int i = 0; i < m_coinFlyerArray.GetCount(); ++i) {
        const CCoinMover& coin = *m_coinFlyerArray[i];
        const int x = MapSceneX(coin.x);
        const int y = MapSceneY(coin.y);
        const CPoint pivot = coin.viewPosition < SeatCount ? m_cannonPivot[coin.viewPosition] : CPoint(x, y);
        // The direction from the cannon to the coin plus half a turn, so the picture heads back to
        // the cannon: a coin straight above its pivot is turned by Pi. For an invalid position the
        // coin's own point serves as pivot, and the angle is then constant.
        const double angle = Pi / 2 - std::atan2(pivot.y - y, x - pivot.x) + Pi;
        const auto [flame, gold, digits] = sheets(coin.awardMode);
        for (CGlTexture* sheet : {flame, gold}) {
            if (sheet != nullptr) {
                const int w = FrameWidth(*sheet);
                Draw(device, sheet, NaturalAt(*sheet, x - w / 2, y - 17).TurnedAbout(angle, x, y),
                     coin.frame % 10);
            }
        }
    }
}

// All three pictures are laid out as if the cannon pointed straight up and are then turned about
// its pivot toward the target, so the offsets here are distances along the barrel.
void CTableView::DrawBeams(CGlDevice* device, DWORD now) {
    CGlTexture* hand = MainTexture(u"BULLET_LASER_HAND");
    CGlTexture* glow = MainTexture(u"BULLET_LASER_B");
    CGlTexture* beam = MainTexture(u"BULLET_LASER");
    const int handHeight = hand != nullptr ? FrameHeight(*hand) : 0;
    for (const WORD position : OccupiedPositions()) {
        if (position >= SeatCount || m_giftFiring[position] == 0) {
            continue;
        }
        const CPoint pivot = m_cannonPivot[position];
        const CPoint aim = m_beamTarget[position];
        const double angle = Pi / 2 - std::atan2(pivot.y - aim.y, aim.x - pivot.x);
        const int scroll = m_beamScroll[position];
        // One value sets both width and opacity, so the beam gets narrower as it fades. Only the
        // opacity is capped at 255; the width is not.
        const int width = m_beamAlpha[position];
        const DWORD tint = AlphaTint(std::min(width, 255));
        if (hand != nullptr) {
            // The hand picture widens with the scroll value while it fades: a scroll of 100 gives
            // width 100 and alpha 205.
            Draw(device, hand,
                 CentredOn(pivot.x, pivot.y - 100, scroll, handHeight).TurnedAbout(angle, pivot.x, pivot.y),
                 0, AlphaTint(255 - scroll / 2));
        }
        if (glow != nullptr) {
            Draw(device, glow,
                 Place{pivot.x - width / 2, pivot.y - handHeight / 2 - 100, width, FrameHeight(*glow)}
                     .TurnedAbout(angle, pivot.x, pivot.y),
                 0, tint);
        }
        if (beam != nullptr) {
            // The beam is 1024 long and ends 100 in front of the pivot, since its top is 1124
            // above it. Its four frames change every 60 ms.
            Draw(device, beam,
                 Place{pivot.x - width / 2, pivot.y - 1124, width, 1024}.TurnedAbout(angle, pivot.x, pivot.y),
                 static_cast<int>((now / 60) & 3), tint);
        }
    }
}

void CTableView::DrawSeatInformation(CGlDevice* device, DWORD now) {
    CGlTexture* panel = MainTexture(u"PLAY_INFO");
    CGlTexture* digits = MainTexture(u"NUMBER_YELLOW");
    CGlTexture* offline = MainTexture(u"DUAN_XIAN");
    const auto positions = OccupiedPositions();
    for (WORD chair = 0; chair < SeatCount; ++chair) {
        // The array is indexed by chair, while the arrays of the panel's data are indexed by view
        // position; keep the two apart here.
        const WORD position = positions[chair];
        IClientUserItem* user = position < SeatCount ? GetChairUser(chair) : nullptr;
        if (user == nullptr) {
            continue;
        }
        const CPoint anchor = m_scoreAnchor[position];
        Draw(device, panel, panel != nullptr ? NaturalAt(*panel, anchor.x, anchor.y) : Place{});
        m_font15.DrawString(device, user->GetNickName(), anchor.x + 65, anchor.y + 41, anchor.x + 155,
                            anchor.y + 61, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS, 0xFFFFFFFF);
        if (digits != nullptr) {
            const std::int64_t gold = m_seatGold[position];
            // The plus sign is added by hand because the formatting supplies only a minus; zero is
            // shown with a plus.
            GetTextureStore()->DrawGlyphStringClipped(device, digits, NumberGlyphs,
                                                      AmountText(gold >= 0 ? u"+" : u"", gold), anchor.x + 35,
                                                      anchor.y + 15, 0, 255, 7);
        }
        if (offline != nullptr && user->GetUserStatus() == US_OFFLINE) {
            const CPoint pivot = m_cannonPivot[position];
            Draw(device, offline, NaturalCentredOn(*offline, pivot.x, pivot.y));
        }
        if (m_coinStack[position] != nullptr) {
            DrawCoinStack(device, *m_coinStack[position], now);
        }
    }
}

// The line of text fades with the stack's counter, while its moving coins are drawn at full
// strength.
void CTableView::DrawCoinStack(CGlDevice* device, const CCoinStack& stack, DWORD now) {
    const bool medal = stack.style == 1;
    CGlTexture* glyphs = MainTexture(medal ? u"WON_MEDAL" : u"WON_GOLD");
    const int alpha = std::clamp(stack.counter, 0, 255);
    if (glyphs != nullptr) {
        const CString text =
            medal ? AmountText(u"获得", stack.amount, u"奖牌") : AmountText(u"获得", stack.amount, u"金币");
        // The strip has 14 cells, ten digits and four characters, and the glyph list passed below
        // must keep their order. An amount of 250 makes a text of 7 glyphs, so the width is seven
        // cells.
        const int width = text.GetLength() * GlyphWidth(*glyphs, 14);
        const int y = stack.anchorY - glyphs->GetHeight() / 2;
        const bool left = stack.viewPosition % LeftSeatCount == 0;
        // Even positions are laid out from the text's left edge, held at 0 or more, and odd ones
        // from its right edge, held at 1024 or less. A long amount therefore grows inward and is
        // not cut off at the side.
        const int x =
            left ? std::max(stack.anchorX - width / 2, 0) : std::min(stack.anchorX + width / 2, 1024);
        CGlTextureStore::DrawGlyphString(device, glyphs,
                                         medal ? u"0123456789获得奖牌" : u"0123456789获得金币", text, x, y,
                                         left ? 0 : 2, alpha);
    }
    CGlTexture* coin = MainTexture(medal ? u"GOLD_W" : u"GOLD");
    if (coin == nullptr) {
        return;
    }
    const int w = FrameWidth(*coin);
    for (const CLinearMover& one : stack.coins) {
        if (one.moving != 0) {
            Draw(device, coin, NaturalAt(*coin, static_cast<int>(one.x) - w / 2, static_cast<int>(one.y)),
                 static_cast<int>((now / 80) % 10));
        }
    }
}

void CTableView::DrawControlBar(CGlDevice* device, int height) {
    if (m_meUserItem == nullptr || m_mePosition >= SeatCount) {
        return;
    }
    if (CGlTexture* shine = MainTexture(u"CANNON_SHINE"); shine != nullptr && m_cannonIntro < IntroFrames) {
        // The shine shrinks from twice its size at count 0, through 1.5 at count 75, to nearly its
        // natural size at the end. Its lower edge is fixed from the unscaled height, so the extra
        // height goes upward.
        const double scale = 1.0 + static_cast<double>(IntroFrames - m_cannonIntro) / IntroFrames;
        const int w = static_cast<int>(shine->GetWidth() * scale);
        const int h = static_cast<int>(shine->GetHeight() * scale);
        const CPoint pivot = m_cannonPivot[m_mePosition];
        const int bottom = pivot.y + shine->GetHeight() / 2;
        Draw(device, shine, Place{pivot.x - w / 2, bottom - h, w, h}, 0,
             AlphaTint(FoldedAlpha(static_cast<DWORD>(8 * m_cannonIntro))), true);
    }
    // Counts drawn frames, and only those in which the viewer has a valid seat. It stops at 150,
    // which keeps the shine from starting again until the count is reset.
    m_cannonIntro = std::min(m_cannonIntro + 1, IntroFrames);
    if (CGlTexture* back = MainTexture(u"CONTROL_BACK")) {
        Draw(device, back, NaturalAt(*back, 0, height - back->GetHeight()));
    }
    if (CGlTexture* digits = MainTexture(u"NUMBER_WHITE")) {
        GetTextureStore()->DrawGlyphStringClipped(device, digits, NumberGlyphs, AmountText(u"", m_myGold),
                                                  297, height - 26, 1, 255, 8);
    }
}

void CTableView::DrawIceEffects(CGlDevice* device) {
    for (const WORD position : OccupiedPositions()) {
        if (position >= SeatCount) {
            continue;
        }
        // Frozen needs both the flag and some seconds left. Without that, only an effect state of
        // 1 still draws here, playing the breaking of the ice.
        const bool frozen = m_frozen[position] != 0 && m_frozenSeconds[position] != 0;
        if (!frozen && m_effectState[position] != 1) {
            continue;
        }
        const int c = static_cast<int>(m_effectFrame[position]);
        // While frozen the ice loops over frames 0 to 3 and the snow runs once through 0 to 11.
        // The breaking starts at ice frame 4 and snow frame 6: counter 4 still shows ice frame 8,
        // and counter 5 ends it.
        const int ice = frozen ? (c & 3) : c + 4;
        const int snow = frozen ? c : c + 6;
        if (!frozen && ice > 8) {
            // The ice breaker's animation has run out.
            m_effectState[position] = -1;
            continue;
        }
        const CPoint pivot = m_cannonPivot[position];
        const double turn = IsUpper(position) ? Pi : 0.0;
        if (CGlTexture* block = NumberedTexture(u"T_PROP_ICE_", ice + 1, u"", true)) {
            Draw(device, block,
                 NaturalCentredOn(*block, pivot.x, pivot.y)
                     .TurnedAboutCentre(turn)
                     .Mirrored(IsMirrored(position)),
                 0, 0xFFFFFFFF, true);
        }
        if (CGlTexture* flakes =
                snow <= 11 ? NumberedTexture(u"T_PROP_SNOW_", snow + 1, u"", true) : nullptr) {
            Draw(device, flakes,
                 NaturalCentredOn(*flakes, pivot.x, pivot.y)
                     .TurnedAboutCentre(turn)
                     .Mirrored(IsMirrored(position)));
        }
    }
}

void CTableView::DrawBombs(CGlDevice* device, int width, int height) {
    // The banner grows from the middle of the view with the counter and keeps its natural size
    // from 255 on.
    if (CGlTexture* banner = MainTexture(u"FULL_BOMB_B"); banner != nullptr && m_bombDaraCounter > 0) {
        const double share = std::min(m_bombDaraCounter, 255) / 255.0;
        Draw(device, banner,
             CentredOn(width / 2, height / 2, static_cast<int>(FrameWidth(*banner) * share),
                       static_cast<int>(FrameHeight(*banner) * share)));
    }
    CGlTexture* blast = MainTexture(u"FULL_BOMB");
    for (int i = 0; blast != nullptr && i < m_explosionArray.GetCount(); ++i) {
        const CLinearMover& one = *m_explosionArray[i];
        // An explosion stays hidden until its counter has reached its count, so different counts
        // make the blasts start one after another.
        if (one.counter != one.count) {
            continue;
        }
        // A count of 1 marks the large blast, stretched to 800 by 800 in the middle of the view;
        // the others appear at natural size at their own points.
        const Place place = one.count == 1
                                ? CentredOn(width / 2, height / 2, 800, 800)
                                : NaturalCentredOn(*blast, static_cast<int>(one.x), static_cast<int>(one.y));
        Draw(device, blast, place, one.frame & 15);
    }
}

} // namespace Dara
