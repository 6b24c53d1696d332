// A table view stepped frame by frame on virtual time, seated at chair 2 (the table as it comes, my
// cannon lower left) with a stand-in engine window that keeps the hit reports and the time reports the
// step sends.
#pragma once

#include "CAudioManager.h"
#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "CTableView.h"
#include "audio/AudioBackend.h"
#include "classlib/PlatformClock.h"
#include "tests/QtTestEnvironment.h"
#include "tovrel/CTovrelEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Dara::tabletests {

class StepEngine : public CTovrelEngine {
public:
    StepEngine() { EXPECT_TRUE(Create(nullptr, u"engine", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0)); }
    ~StepEngine() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HIT_DARA) {
            reports.push_back(*reinterpret_cast<const HitDaraRequest*>(wParam));
            return 0;
        }
        if (message == WM_REPORT_TIME) {
            ++timeReports;
            return 0;
        }
        return CTovrelEngine::WindowProc(message, wParam, lParam);
    }
    std::vector<HitDaraRequest> reports;
    int timeReports = 0;
};

inline constexpr WORD MyChair = 2;
inline constexpr WORD MyPosition = 2;
inline constexpr DWORD FrameMs = 16;
// Bullets cover 10 px a frame at every level.
inline constexpr DWORD BulletSpeed = 10000;
inline constexpr DWORD ShotRange = 600;

class StepTable : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        std::srand(7);
        orvanta::audio::AudioBackend::Instance().ClearLog();
        view = std::make_unique<CTableView>();
        view->LayoutControls(1024, 768);
        view->SetMeChair(MyChair);
        view->SetEngineLink(&engine);
        view->m_sceneReady = true;
        DWORD speed[CANNON_LEVEL_COUNT];
        DWORD cooldown[CANNON_LEVEL_COUNT];
        DWORD range[CANNON_LEVEL_COUNT];
        std::fill(std::begin(speed), std::end(speed), BulletSpeed);
        std::fill(std::begin(cooldown), std::end(cooldown), 300);
        std::fill(std::begin(range), std::end(range), ShotRange);
        view->SetLevelTables(speed, cooldown, range);
    }
    // The process-wide objects the view made go with it, as the engine's destructor lets them go.
    void TearDown() override {
        view.reset();
        DeleteTextureStore();
        ClearNotices();
        DeleteAudioManager();
    }

    // n frames of 16 ms: the clock moves, the frame's tick sample is taken, the scene steps.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            PlatformClock::Advance(FrameMs);
            CTickTimer::SampleTickCount();
            view->StepAnimations();
        }
    }
    // Frames until the condition holds; false when it does not within the limit.
    template <class Condition> bool FramesUntil(Condition done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    // A fish resting at (x, y) (a path that does not move) or swimming from there to (toX, toY) in ms.
    CDaraSprite* AddDara(DWORD id, BYTE kind, double x, double y, double toX, double toY, int ms = 1000000) {
        CDaraPath path;
        CPathSegment segment;
        segment.beginX = x;
        segment.beginY = y;
        segment.endX = toX;
        segment.endY = toY;
        segment.keyOneX = x + (toX - x) / 3;
        segment.keyOneY = y + (toY - y) / 3;
        segment.keyTwoX = x + 2 * (toX - x) / 3;
        segment.keyTwoY = y + 2 * (toY - y) / 3;
        segment.time = ms;
        path.segments.push_back(segment);
        auto* dara = new CDaraSprite(id, kind, 0, 0, timeGetTime(), 0, 0, 0, &path);
        view->m_daraArray.Add(dara);
        return dara;
    }
    CDaraSprite* AddDara(DWORD id, BYTE kind, double x, double y) { return AddDara(id, kind, x, y, x, y); }

    // A bullet of a view position in flight, in table coordinates.
    CBulletMover* AddBullet(WORD position, double x0, double y0, double x1, double y1, unsigned steps,
                            int propMode = NO_PROP_MODE, DWORD target = NO_TARGET_DARA) {
        auto* bullet = new CBulletMover(x0, y0, x1, y1, steps);
        bullet->viewPosition = position;
        bullet->sequence = 900 + static_cast<DWORD>(view->m_bulletArray.GetCount());
        bullet->propMode = propMode;
        bullet->targetId = target;
        bullet->colour = 0xFF00FF00;
        view->m_bulletArray.Add(bullet);
        return bullet;
    }
    CNetSprite* AddNet(WORD position, double x, double y, DWORD sequence) {
        auto* net = new CNetSprite;
        net->viewPosition = position;
        net->x = x;
        net->y = y;
        net->sequence = sequence;
        view->m_netArray.Add(net);
        return net;
    }

    template <class T> static void DeleteAll(CDynamicArray<T*>& objects) {
        for (int i = 0; i < objects.GetCount(); ++i) {
            delete objects[i];
        }
        objects.RemoveAll();
    }

    static int TimesOpened(const std::string& name) {
        const auto& log = orvanta::audio::AudioBackend::Instance().Log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& request) {
            return request.action == "player-open" && request.name.size() >= name.size() &&
                   request.name.compare(request.name.size() - name.size(), name.size(), name) == 0;
        }));
    }
    static void ClearSounds() { orvanta::audio::AudioBackend::Instance().ClearLog(); }

    StepEngine engine;
    std::unique_ptr<CTableView> view;
};

inline bool SameReport(const HitDaraRequest& report, DWORD sequence, WORD x, WORD y) {
    return report.bulletSequence == sequence && report.net.x == x && report.net.y == y && report.time == 0;
}

} // namespace Dara::tabletests
