// The table view's scene layers under the cannons: background and decorations, fish, catches,
// treasure, the golden-turtle panel, the mist, bullets and splashes, the water and the cook hint.
#include "CTableView.h"
#include "SceneDrawing.h"

#include <cmath>

namespace Dara {

using namespace SceneDrawing;

namespace {

// Radians per millisecond: one whole turn in 100000 ms. DrawScenePass takes the clock modulo that
// same 100000, so the angle wraps from a full turn to 0 without a jump; changing one number means
// changing the other.
constexpr double StarfishTurn = 0.00006283185;
constexpr int DaraFrames = 12;
constexpr int TurtleKind = 9;
constexpr int BulletPivotY = 17;
constexpr int NoFlameDistance = 90;

// Kind 4 turns about while its frame counter is in one of these ranges.
bool IsTurningFrame(int counter) {
    // Each range starts on a multiple of 12 and ends just before one. DrawDara shows frame % 12,
    // so the turning sheet begins at its frame 0 and is left after its frame 11.
    return (counter >= 12 && counter <= 35) || (counter >= 96 && counter <= 107) ||
           (counter >= 120 && counter <= 143) || (counter >= 216 && counter <= 239);
}

// A picture scaled by share of its natural size, centred on (x, y).
Place ScaledCentredOn(const CGlTexture& texture, int x, int y, double share) {
    return CentredOn(x, y, static_cast<int>(FrameWidth(texture) * share),
                     static_cast<int>(FrameHeight(texture) * share));
}

// Growth from 0 to 1 as the mover's counter runs up to its count: 5 of 20 gives 0.25. A count of 0
// gives full size and avoids the division.
double CounterShare(const CLinearMover& mover) {
    return mover.count == 0 ? 1.0 : static_cast<double>(mover.counter) / mover.count;
}

} // namespace

// During a scene switch the old scene stays at full strength and the new one is laid over it with
// rising alpha. A counter of 100 gives 127 and 200 gives 255; the cap is applied before the
// narrowing to BYTE, where 201 would otherwise come to 256 and wrap to 0.
void CTableView::DrawBackground(CGlDevice* device, DWORD now) {
    DrawScenePass(device, m_shownScene, 255, now);
    if (m_sceneSwitch != 0) {
        DrawScenePass(device, m_newScene,
                      static_cast<BYTE>(std::min<DWORD>(m_sceneSwitchCounter * 255 / 200, 255)), now);
    }
}

// The pass multiplies its alpha into the global draw alpha so that the backdrop, decorations and
// bubbles fade as one. The old value must be put back at the end, or the layers that follow would
// inherit the fade; keep early returns out of this method.
void CTableView::DrawScenePass(CGlDevice* device, BYTE scene, BYTE alpha, DWORD now) {
    const BYTE outer = GetGlobalDrawAlpha();
    SetGlobalDrawAlpha(static_cast<BYTE>(outer * alpha / 255));
    if (CGlTexture* back = GetTextureStore()->GetBackground(scene); back != nullptr) {
        back->DrawImageAt(device, 0, 0);
    }
    // Frames count from 0 here while the picture names count from 1, hence the + 1. The point (x,
    // y) is the picture's top left corner, and a picture that cannot be had is skipped.
    auto decoration = [&](LPCWSTR prefix, int frame, int x, int y, double angle) {
        if (CGlTexture* texture = NumberedTexture(prefix, frame + 1)) {
            Draw(device, texture, NaturalAt(*texture, x, y).TurnedAboutCentre(angle));
        }
    };
    if (scene == 0) {
        // The three starfish use different frame times and offsets, so they do not move in step.
        // The second runs a quarter turn ahead of the first, and the third takes the second's
        // angle with the opposite sign.
        const double turn = (now % 100000) * StarfishTurn;
        decoration(u"HAIXING_", PingPong(now / 130 + 6), 328, 140, turn);
        decoration(u"HAIXING_", PingPong(now / 150 + 1), 426, 426, turn + Pi / 2);
        decoration(u"HAIXING_", PingPong(now / 170 + 4), 717, 296, -(turn + Pi / 2));
    } else if (scene == 1) {
        decoration(u"SEGRASS_", PingPong(now / 140), 94, 424, 0);
        decoration(u"HAICAO_", PingPong(now / 160 + 2), 720, 30, 0);
        decoration(u"HAIKUI_", PingPong(now / 170 + 4), 484, 129, 0);
    } else if (scene == 2) {
        decoration(u"SHELL_", ClamFrame(m_clam.frame), 395, 260, 0);
        // The clam's mover gives an offset from the shell at (395, 260), and all three bubbles
        // grow with its counter. They vanish one after another: with a count of 20 the third is
        // last drawn at counter 14 and the second at 17, while the first stays for as long as the
        // clam is moving.
        if (CGlTexture* bubble = MainTexture(u"BURBLE"); bubble != nullptr && m_clam.moving != 0) {
            const double share = CounterShare(m_clam);
            const int x = static_cast<int>(m_clam.x);
            const int y = static_cast<int>(m_clam.y);
            Draw(device, bubble, ScaledCentredOn(*bubble, x + 395, y + 260, share));
            if (m_clam.counter + 2 < m_clam.count) {
                Draw(device, bubble, ScaledCentredOn(*bubble, x + 365, y + 240, share));
            }
            if (m_clam.counter + 5 < m_clam.count) {
                Draw(device, bubble, ScaledCentredOn(*bubble, x + 420, y + 220, share));
            }
        }
        decoration(u"SEGRASS_", PingPong(now / 150), 219, 219, 0);
    }
    // Bubbles are drawn before the global alpha is restored, so they take part in the scene's
    // fade.
    DrawBubbles(device);
    SetGlobalDrawAlpha(outer);
}

void CTableView::DrawBubbles(CGlDevice* device) {
    CGlTexture* bubble = MainTexture(u"BURBLE");
    if (bubble == nullptr) {
        return;
    }
    for (int i = 0; i < m_bubbleArray.GetCount(); ++i) {
        const CLinearMover& rising = *m_bubbleArray[i];
        Draw(device, bubble,
             ScaledCentredOn(*bubble, static_cast<int>(rising.x), static_cast<int>(rising.y),
                             CounterShare(rising)));
    }
}

// Works from unmapped scene coordinates, which is why chairs 2 and 3 need the extra half turn. For
// the other chairs, motion toward greater y gives a heading of Pi / 2 and a result of -2 Pi, so
// the picture shows as it was painted. With no motion atan2(0, 0) is 0, which still gives a
// definite angle.
double CTableView::DaraAngle(double x, double y, double prevX, double prevY) const {
    double heading = std::atan2(y - prevY, prevX - x);
    if (m_meChair == 2 || m_meChair == 3) {
        heading -= Pi;
    }
    return -(heading + Pi / 2 + Pi);
}

void CTableView::DrawDara(CGlDevice* device) {
    // All shadows are drawn in a first pass and all bodies in a second, so no shadow falls over a
    // neighbour's body.
    for (const bool shadows : {true, false}) {
        for (int i = 0; i < m_daraArray.GetCount(); ++i) {
            const CDaraSprite& dara = *m_daraArray[i];
            if (dara.visible == 0) {
                continue;
            }
            const bool turning = dara.kind == 4 && IsTurningFrame(dara.frame);
            CGlTexture* texture =
                turning ? MainTexture(shadows ? u"DARA_5_TS_SHADOW" : u"DARA_5_TS")
                        : NumberedTexture(u"DARA_", dara.kind + 1, shadows ? u"_YD_SHADOW" : u"_YD");
            if (texture == nullptr) {
                continue;
            }
            const int w = FrameWidth(*texture);
            const int h = FrameHeight(*texture);
            const int x = MapSceneX(dara.x) - w / 2;
            // The shadow's top edge is at the centre plus half the height and the body's at the
            // centre minus half, which puts the shadow about one frame height lower.
            const int y = MapSceneY(dara.y) + (shadows ? h / 2 : -h / 2);
            Draw(device, texture,
                 Place{x, y, w, h}.TurnedAboutCentre(DaraAngle(dara.x, dara.y, dara.prevX, dara.prevY)),
                 dara.frame % DaraFrames, AlphaTint(dara.alpha));
        }
    }
    // The tracking mark is drawn after both passes so that no sprite hides it. It appears only
    // while prop id 5 is selected, on the visible sprite whose id matches m_trackedDara.
    CGlTexture* track = MainTexture(u"TRACK_DARA");
    if (track == nullptr || m_propBar.GetSelectedPropId() != 5) {
        return;
    }
    for (int i = 0; i < m_daraArray.GetCount(); ++i) {
        const CDaraSprite& dara = *m_daraArray[i];
        if (dara.visible != 0 && dara.id == m_trackedDara) {
            Draw(device, track, NaturalCentredOn(*track, MapSceneX(dara.x), MapSceneY(dara.y)));
        }
    }
}

void CTableView::DrawCatches(CGlDevice* device) {
    for (int i = 0; i < m_catchArray.GetCount(); ++i) {
        const CCatchSprite& dying = *m_catchArray[i];
        // The starting point is passed in place of the previous one, so the angle follows the
        // whole line travelled since the catch began and not the last step. Shadow and body share
        // one centre here, unlike in DrawDara.
        const double angle = DaraAngle(dying.x, dying.y, dying.startX, dying.startY);
        for (LPCWSTR suffix : {u"_SW_SHADOW", u"_SW"}) {
            if (CGlTexture* texture = NumberedTexture(u"DARA_", dying.kind + 1, suffix)) {
                Draw(device, texture,
                     NaturalCentredOn(*texture, MapSceneX(dying.x), MapSceneY(dying.y))
                         .TurnedAboutCentre(angle),
                     dying.frame % DaraFrames);
            }
        }
    }
}

void CTableView::DrawTreasure(CGlDevice* device) {
    CGlTexture* banner = MainTexture(u"TREASURE_BOX_B");
    // The position is checked before it indexes the pivots. The banner opens with the counter,
    // which is capped at 255: 51 gives a fifth of the natural size. It stands 150 toward the
    // middle of the table, below the pivot for positions 0 and 1 and above it for the others.
    if (banner != nullptr && m_treasureCrabCounter > 0 && m_crabPosition < SeatCount) {
        const CPoint pivot = m_cannonPivot[m_crabPosition];
        const int y = pivot.y + (m_crabPosition < 2 ? 150 : -150);
        Draw(device, banner,
             ScaledCentredOn(*banner, pivot.x, y, std::min(m_treasureCrabCounter, 255) / 255.0));
    }
    CGlTexture* box = MainTexture(u"TREASURE_BOX");
    if (box == nullptr) {
        return;
    }
    for (int i = 0; i < m_catchFlashArray.GetCount(); ++i) {
        const CCatchFlash& flash = *m_catchFlashArray[i];
        Draw(device, box,
             ScaledCentredOn(*box, static_cast<int>(flash.x), static_cast<int>(flash.y), 2.0 / 3.0),
             flash.frame % 10);
    }
}

// Progress, shells and names are drawn whatever the state of the game. The selection mark needs an
// open choice and an existing shell, and its index is tested before m_shells is read. The waiting
// picture and the gold turtle appear only while m_turtleRunning is set.
void CTableView::DrawTurtlePanel(CGlDevice* device, int width, int height, DWORD now) {
    DrawTurtleProgress(device, width, now);
    DrawShells(device);
    DrawShellNames(device);
    CGlTexture* select = MainTexture(u"TURTLE_SHELL_SELETE");
    if (select != nullptr && m_choiceOpen != 0 && m_highlightedShell < SHELL_COUNT &&
        m_shells[m_highlightedShell] != nullptr) {
        const CBezierMover& shell = *m_shells[m_highlightedShell];
        Draw(device, select, NaturalCentredOn(*select, static_cast<int>(shell.x), static_cast<int>(shell.y)));
    }
    if (m_turtleRunning == 0) {
        return;
    }
    if (CGlTexture* wait = MainTexture(u"TURTLE_WAIT")) {
        Draw(device, wait, NaturalCentredOn(*wait, width / 2, height / 2));
    }
    if (CGlTexture* gold = MainTexture(u"DARA_10_YD(GOLD)")) {
        Draw(device, gold, NaturalAt(*gold, width / 2 - 80, height / 2 - 110).TurnedAboutCentre(-Pi / 2),
             static_cast<int>((now / 80) % DaraFrames));
    }
}

void CTableView::DrawTurtleProgress(CGlDevice* device, int width, DWORD now) {
    // Drawing writes the cap back to the member, so the progress stays at 1 at most from here on.
    m_turtleProgress = std::min(m_turtleProgress, 1.0f);
    CGlTexture* back = MainTexture(u"TURTLE_PLAN_BACK");
    CGlTexture* plan = MainTexture(u"TURTLE_PLAN");
    if (back != nullptr) {
        Draw(device, back, NaturalAt(*back, width / 2 - back->GetWidth() / 2, 25));
    }
    if (plan == nullptr) {
        return;
    }
    const int left = width / 2 - plan->GetWidth() / 2;
    if (m_turtleProgress >= 1.0f) {
        Draw(device, plan, NaturalAt(*plan, left, 80), 0, AlphaTint(FoldedAlpha(now / 2)), true);
        return;
    }
    // The lower bound keeps a negative progress from giving a negative width. A plan 400 wide at
    // progress 0.25 shows its left 100, and the pointer picture is centred on the end of that
    // part.
    const int part = std::max(static_cast<int>(plan->GetWidth() * static_cast<double>(m_turtleProgress)), 0);
    DrawLeftPart(device, plan, left, 80, part);
    if (CGlTexture* point = MainTexture(u"TURTLE_PLAN_POINT")) {
        Draw(device, point, NaturalAt(*point, left + part - point->GetWidth() / 2, 35));
    }
}

// Besides drawing, this refreshes each shell's clickRect and caps its alpha, so the rectangles are
// only as current as the last drawn frame. The shells' coordinates are used as they are, without
// MapSceneX and MapSceneY.
void CTableView::DrawShells(CGlDevice* device) {
    CGlTexture* shadow = NumberedTexture(u"DARA_", TurtleKind + 1, u"_YD_SHADOW");
    CGlTexture* body = NumberedTexture(u"DARA_", TurtleKind + 1, u"_YD");
    CGlTexture* gold = MainTexture(u"DARA_10_YD(GOLD)");
    CGlTexture* cover = MainTexture(u"TURTLE_SHELL");
    CGlTexture* digits = MainTexture(u"NUMBER_WHITE");
    for (std::size_t k = 0; k < m_shells.size(); ++k) {
        if (m_shells[k] == nullptr) {
            continue;
        }
        CBezierMover& shell = *m_shells[k];
        // The same heading as in DaraAngle but half a turn apart, and with no correction for the
        // viewer's chair.
        const double angle = -(std::atan2(shell.y - shell.prevY, shell.prevX - shell.x) + Pi / 2);
        const int frame = shell.frame % DaraFrames;
        const int x = static_cast<int>(shell.x);
        const int y = static_cast<int>(shell.y);
        CGlTexture* turtle = k == m_turtleShell ? gold : body;
        const int fw = turtle != nullptr ? FrameWidth(*turtle) : 0;
        const int fh = turtle != nullptr ? FrameHeight(*turtle) : 0;
        if (shadow != nullptr) {
            const int sw = FrameWidth(*shadow);
            const int sh = FrameHeight(*shadow);
            Draw(device, shadow, Place{x - sw / 2, y + sh - sh / 2, sw, sh}.TurnedAboutCentre(angle), frame);
        }
        Draw(device, turtle, CentredOn(x, y, fw, fh).TurnedAboutCentre(angle), frame);
        // The rectangle has the turtle's unturned frame size. If the turtle picture is missing,
        // both sizes are 0 and the rectangle is empty.
        shell.clickRect = CRect(x - fw / 2, y - fh / 2, x + fw / 2, y + fh / 2);
        if (shell.alpha > 0 && cover != nullptr) {
            shell.alpha = std::min(shell.alpha, 255);
            // The cover swells as it fades: at alpha 255 it has its natural size, and at alpha 55
            // it is 100 larger each way.
            const int grow = (255 - shell.alpha) / 2;
            Draw(device, cover, CentredOn(x, y, FrameWidth(*cover) + grow, FrameHeight(*cover) + grow), 0,
                 AlphaTint(shell.alpha));
        }
        if (shell.prize > 0 && digits != nullptr) {
            CString prize;
            prize.Format(u"%I64d", static_cast<long long>(shell.prize));
            CGlTextureStore::DrawGlyphString(device, digits, u"0123456789+-x.", prize, x, y + fh / 2, 1, 255);
        }
    }
}

// Names are drawn after all the shells, so a neighbouring shell cannot cover them. Players who
// chose the same shell are stacked upward 18 apart: with the shell at y 300 and a cover 80 high,
// the first name's top is at 200 and the next at 182. The viewer's own mark keeps a fixed height
// wherever the name lands in the stack.
void CTableView::DrawShellNames(CGlDevice* device) {
    CGlTexture* cover = MainTexture(u"TURTLE_SHELL");
    CGlTexture* mine = MainTexture(u"SELETE_GOLD");
    const int coverHeight = cover != nullptr ? cover->GetHeight() : 0;
    for (std::size_t k = 0; k < m_shells.size(); ++k) {
        if (m_shells[k] == nullptr) {
            continue;
        }
        const CBezierMover& shell = *m_shells[k];
        const int x = static_cast<int>(shell.x);
        int top = static_cast<int>(shell.y) - coverHeight / 2 - 60;
        for (WORD chair = 0; chair < SeatCount; ++chair) {
            const WORD position = GetViewPosition(chair);
            IClientUserItem* user = GetChairUser(chair);
            if (position >= SeatCount || m_meChair >= SeatCount || user == nullptr ||
                m_shellChoice[position] != k) {
                continue;
            }
            DrawOutlinedString(device, user->GetNickName(), CRect(x - 45, top, x + 45, top + 20),
                               DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS, 0xFFFFFFFF, 0xFF000000);
            top -= 18;
            if (IsMyPosition(position) && mine != nullptr) {
                Draw(device, mine,
                     NaturalAt(*mine, x - mine->GetWidth() / 2,
                               static_cast<int>(shell.y) - coverHeight / 2 - 50));
            }
        }
    }
}

void CTableView::DrawMist(CGlDevice* device, int width, int height, DWORD now) {
    // Only the viewer's own seat matters, and both the flag and the remaining seconds must be
    // non-zero. The position is tested first because it indexes both arrays.
    if (m_mePosition >= SeatCount || m_cloudy[m_mePosition] == 0 || m_cloudySeconds[m_mePosition] == 0) {
        return;
    }
    if (CGlTexture* mist = NumberedTexture(u"T_PROP_MIST_", PingPong(now / 100) + 1, u"", true)) {
        Draw(device, mist, Place{0, 0, width, height});
    }
}

void CTableView::DrawBullets(CGlDevice* device) {
    for (int i = 0; i < m_bulletArray.GetCount(); ++i) {
        const CBulletMover& bullet = *m_bulletArray[i];
        // Prop modes 3 to 7 choose pictures 1 to 5 of the prop set; other modes use picture 1 of
        // the plain set.
        const bool prop = bullet.propMode >= 3 && bullet.propMode <= 7;
        const int number = prop ? bullet.propMode - 2 : 1;
        CGlTexture* body = NumberedTexture(u"BULLET_", number, u"", prop);
        CGlTexture* flame = NumberedTexture(u"BULLET_FLAME_", number, u"", prop);
        const int x = MapSceneX(bullet.x);
        const int y = MapSceneY(bullet.y);
        // Both points are mapped before the angle is taken, so it is already right for the
        // viewer's side. A bullet flying straight up the screen gets angle 0, and one flying right
        // gets Pi / 2.
        const double angle = Pi / 2 - std::atan2(MapSceneY(bullet.startY) - y, x - MapSceneX(bullet.startX));
        const CPoint pivot = bullet.viewPosition < SeatCount ? m_cannonPivot[bullet.viewPosition] : CPoint();
        const double reach = std::hypot(MapSceneX(bullet.endX) - pivot.x, MapSceneY(bullet.endY) - pivot.y);
        // The distance is from the cannon to the bullet's end point, so a shot aimed within 90 of
        // its cannon has no flame for its whole flight. Flame and body turn about the bullet's own
        // point, which lies 17 below the top of each picture.
        if (flame != nullptr && reach > NoFlameDistance) {
            const int w = FrameWidth(*flame);
            Draw(device, flame, NaturalAt(*flame, x - w / 2, y - BulletPivotY).TurnedAbout(angle, x, y),
                 bullet.frame % 10);
        }
        if (body != nullptr) {
            const int w = FrameWidth(*body);
            Draw(device, body, NaturalAt(*body, x - w / 2, y - BulletPivotY).TurnedAbout(angle, x, y));
        }
    }
    CGlTexture* splash = MainTexture(u"REBOUND_EFFECT");
    for (int i = 0; splash != nullptr && i < m_splashArray.GetCount(); ++i) {
        const CLinearMover& one = *m_splashArray[i];
        Draw(device, splash, NaturalCentredOn(*splash, MapSceneX(one.x), MapSceneY(one.y)), one.frame);
    }
}

void CTableView::DrawWater(CGlDevice* device, int width, int height, DWORD now) {
    if (CGlTexture* water = NumberedTexture(u"WATER_", PingPong(now / 100) + 1)) {
        // The water is stretched over the view in white at alpha 0x64, that is 100 of 255, so what
        // was drawn before it still shows through.
        Draw(device, water, Place{0, 0, width, height}, 0, 0x64FFFFFF);
    }
}

void CTableView::DrawCookHint(CGlDevice* device) {
    if (m_taskHint == 0) {
        return;
    }
    // The hint stands at the left edge for view position 2 and at the right, with the hand
    // mirrored, for any other.
    const bool left = m_mePosition == 2;
    if (CGlTexture* hand = MainTexture(u"COOK_HAND")) {
        Draw(device, hand, NaturalAt(*hand, left ? 0 : 849, 300).Mirrored(!left));
    }
    if (CGlTexture* say = MainTexture(u"COOK_HAND_SAY")) {
        Draw(device, say, NaturalAt(*say, left ? 130 : 719, 220));
    }
}

} // namespace Dara
