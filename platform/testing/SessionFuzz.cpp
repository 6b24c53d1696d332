/*
 * Turns a string of input bytes into actions on a client's table. FuzzSession seats the players,
 * starts the harness and lets Session play steps until the input runs out; each step takes one
 * byte for its kind and then its own arguments through StepReader. Values are reduced by modulo to
 * what the table allows, so that most inputs lead to a playable step. The length checks come
 * before the reads, and a step cut short ends the session.
 */
#include "SessionFuzz.h"

#include "TableHarness.h"
#include "vanthimage/PictureSource.h"

#include <QApplication>

#include <cstdlib>
#include <string>

namespace orvanta::testing {

void EnsureFuzzApplication() {
    // Made once and kept to the end: the clients' statics outlive any destruction order at exit.
    static QApplication* const application = [] {
        // The final 0 keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // QApplication holds on to argc and argv for its whole life, so they are static.
        static int argc = 1;
        static char name[] = "session_fuzz";
        static char* argv[] = {name, nullptr};
        // Every input builds a whole table, which would decode every picture again.
        VanthImage::KeepDecodedPictures(true);
        return new QApplication(argc, argv);
    }();
    (void)application;
}

namespace {

class StepReader {
public:
    explicit StepReader(std::span<const std::uint8_t> input) : m_input(input) {}
    // The position stays within the input, so the subtraction cannot wrap. Byte, Word and Bytes do
    // no check of their own and rely on a call to this one first.
    bool Has(std::size_t count) const { return m_input.size() - m_at >= count; }
    std::uint8_t Byte() { return m_input[m_at++]; }
    WORD Word() {
        // Read in a statement of its own so that the low byte surely comes first.
        const WORD low = Byte();
        return static_cast<WORD>(low | (Byte() << 8));
    }
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        const auto bytes = m_input.subspan(m_at, count);
        m_at += count;
        return bytes;
    }

private:
    std::span<const std::uint8_t> m_input;
    std::size_t m_at = 0;
};

// StepKinds is the number of kinds and serves as the modulus in PlayStep: byte 9 gives 9 % 7 = 2,
// which is Time.
enum Step : std::uint8_t { Status, Game, Time, Click, Key, User, Lookon, StepKinds };

constexpr std::size_t kLargestRecord = 4096;

class Session {
public:
    Session(TableHarness& harness, const SessionFuzzTable& table) : m_harness(harness), m_table(table) {}

    // False when the input has run out.
    bool PlayStep(StepReader& in) {
        if (!in.Has(1)) {
            return false;
        }
        switch (in.Byte() % StepKinds) {
        case Status:
            return PlayStatus(in);
        case Game:
            return PlayGame(in);
        case Time:
            // The comma discards the call's result and yields true; without an argument byte, &&
            // stops before the read. A byte of 7 advances by 700.
            return in.Has(1) && (m_harness.Advance(in.Byte() * 100U), true);
        case Click:
            return PlayClick(in);
        case Key:
            return in.Has(1) && (m_harness.Key(in.Byte()), true);
        case User:
            return PlayUser(in);
        // The remainder is below StepKinds, so Lookon is the one kind left here.
        default:
            return PlayLookon(in);
        }
    }

private:
    bool PlayStatus(StepReader& in) {
        if (!in.Has(3)) {
            return false;
        }
        const BYTE status = in.Byte();
        // The + 1 lets the largest size itself occur: lengths run from 0 to 4096, and a word of
        // 5000 becomes 903.
        const std::size_t count = in.Word() % (kLargestRecord + 1);
        if (!in.Has(count)) {
            return false;
        }
        m_harness.DeliverStatus(status, in.Bytes(count));
        return true;
    }

    bool PlayGame(StepReader& in) {
        if (!in.Has(4)) {
            return false;
        }
        const WORD sub = in.Word();
        const std::size_t count = in.Word() % (kLargestRecord + 1);
        if (!in.Has(count)) {
            return false;
        }
        m_harness.DeliverGame(sub, in.Bytes(count));
        return true;
    }

    bool PlayClick(StepReader& in) {
        // Two words for the position and one byte for the kind of mouse action.
        if (!in.Has(5)) {
            return false;
        }
        // Wrapped into the view: a word of 1000 in a view 800 wide becomes 200. The view's sizes
        // must not be zero.
        const int x = in.Word() % m_table.viewWidth;
        const int y = in.Word() % m_table.viewHeight;
        switch (in.Byte() % 4) {
        case 0:
            m_harness.Click(x, y);
            break;
        case 1:
            m_harness.RightClick(x, y);
            break;
        case 2:
            m_harness.DoubleClick(x, y);
            break;
        default:
            m_harness.MouseMove(x, y);
            break;
        }
        return true;
    }

    bool PlayUser(StepReader& in) {
        if (!in.Has(3)) {
            return false;
        }
        // The three bytes are read before the choice, so each kind of user step uses up the same
        // amount of input.
        const WORD chair = static_cast<WORD>(in.Byte() % m_table.chairs);
        const BYTE what = in.Byte();
        const BYTE value = in.Byte();
        switch (what % 4) {
        case 0:
            m_harness.Seat(chair, u"玩家" + std::u16string(1, static_cast<char16_t>(u'A' + chair)),
                           value * 10, static_cast<BYTE>(value % 6), static_cast<BYTE>(value % 2));
            break;
        case 1:
            m_harness.Leave(chair);
            break;
        case 2:
            m_harness.SetStatus(chair, value);
            break;
        default:
            // Centred so that negative scores occur too: 0 gives -128000, 128 gives 0 and 255
            // gives 127000.
            m_harness.SetScore(chair, (static_cast<INT64>(value) - 128) * 1000);
            break;
        }
        return true;
    }

    bool PlayLookon(StepReader& in) {
        if (!in.Has(2)) {
            return false;
        }
        const WORD chair = static_cast<WORD>(in.Byte() % m_table.chairs);
        m_harness.SetMe(chair, (in.Byte() & 1) != 0);
        return true;
    }

    // Both are references, so the harness and the table must outlive the session.
    TableHarness& m_harness;
    const SessionFuzzTable& m_table;
};

} // namespace

int FuzzSession(CTovrelApp& app, const SessionFuzzTable& table, std::span<const std::uint8_t> input) {
    // Qt wants its application object in place before any widget is made, so this precedes the
    // harness.
    EnsureFuzzApplication();
    HarnessOptions options;
    options.version = table.frameVersion;
    options.chairs = table.chairs;
    options.viewWidth = table.viewWidth;
    options.viewHeight = table.viewHeight;
    TableHarness harness(app, options);
    // Each chair is taken before the start, with names that end in A, B, C and so on.
    for (WORD chair = 0; chair < table.chairs; ++chair) {
        harness.Seat(chair, u"玩家" + std::u16string(1, static_cast<char16_t>(u'A' + chair)), 1000);
    }
    if (!harness.Start()) {
        std::abort(); // the client refused its own frame: nothing else can be fuzzed
    }
    harness.SetMe(0);
    Session session(harness, table);
    StepReader in(input);
    while (session.PlayStep(in)) {
    }
    // Draws the state that the last step left behind, so that painting is exercised for short
    // inputs too.
    harness.RenderView();
    return 0;
}

} // namespace orvanta::testing
