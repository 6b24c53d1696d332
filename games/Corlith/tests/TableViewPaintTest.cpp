// A tick of the tips ticker repaints its band alone: the window then shows what a whole repaint shows.
#include "CorlithTable.h"

#include "tovrel/TableFile.h"

#include <QImage>
#include <QWidget>

#include <fstream>
#include <sstream>

namespace Corlith::testing {
namespace {

using orvanta::frame::ParseTableFile;

QImage ShownImage(CWnd& view) {
    return view.Widget()->grab().toImage();
}

class TipsBand : public CorlithTable {
protected:
    void SetUp() override {
        std::ifstream file(CORLITH_DEMO_TABLE_SOURCE, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const auto parsed = ParseTableFile(text.str());
        ASSERT_EQ(parsed.error, "");
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(parsed.table);
    }
    // What the engine's tick does to the line.
    void TickTheLine() { View().m_tickerLine.Delete(0, 1); }
};

TEST_F(TipsBand, ABandRepaintShowsWhatAWholeRepaintShows) {
    // In play, with cards on the table, and on the result screen.
    for (DWORD at : {20000U, 60000U}) {
        harness.Advance(at - harness.Frame().Elapsed());
        View().m_tickerLine = u"欢迎来到斗地主！不知道出什么牌时，可以点击提示按钮。";
        const QImage before = harness.RenderView().Image();
        TickTheLine();
        View().InvalidateTips();
        View().UpdateWindow();
        const QImage banded = ShownImage(View());
        EXPECT_NE(banded, before) << "the ticker moved, at " << at;
        const QImage whole = harness.RenderView().Image();
        EXPECT_EQ(banded, whole) << "at " << at;
        for (int y : {0, 300, 640, 700}) {
            EXPECT_EQ(banded.pixel(500, y), before.pixel(500, y))
                << "outside the band, at " << at << ", " << y;
        }
    }
}

} // namespace
} // namespace Corlith::testing
