// The wave player: the RIFF walk over a resource, the shared device and its creation retries, playing
// with its guards and the lost-buffer refill.
#include "TileTestPictures.h"

#include "Mahjong/CWaveSoundPlayer.h"
#include "audio/AudioBackend.h"
#include "classlib/PlatformClock.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace Mahjong::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes a chunk header: four tag characters without the terminator, then the size with its lowest
// byte first. A size of 4000, or 0x0FA0, becomes A0 0F 00 00.
void Put(Bytes& out, const char* tag, uint32_t size) {
    out.insert(out.end(), tag, tag + 4);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(size >> (8 * i)));
    }
}

// Sizes above 16 are padded with zeros and smaller ones cut the description short, which lets a
// case probe the shortest format the loader accepts.
Bytes Format(uint32_t size) {
    Bytes format(size, 0);
    const unsigned char pcm[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};
    std::memcpy(format.data(), pcm, std::min<size_t>(size, sizeof pcm));
    return format;
}

struct Chunk {
    const char* tag;
    Bytes body;
    // A nonzero value goes into the header in place of the real size, for chunks that claim more
    // than they hold. It also switches off the padding byte in Riff.
    uint32_t declared = 0; // 0: the body's size
};

Bytes Riff(const std::vector<Chunk>& chunks) {
    Bytes body;
    for (const Chunk& chunk : chunks) {
        Put(body, chunk.tag, chunk.declared != 0 ? chunk.declared : static_cast<uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // RIFF chunks start on even offsets, so an odd body gets a padding byte that its size does
        // not count. A 5-byte LIST body thus takes 6 bytes after its header, and a reader that
        // skips only 5 would miss the next tag.
        if (chunk.body.size() % 2 == 1 && chunk.declared == 0) {
            body.push_back(0);
        }
    }
    Bytes file;
    // The outer size covers the WAVE tag as well as the chunks, hence the extra 4.
    Put(file, "RIFF", static_cast<uint32_t>(body.size() + 4));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

const Bytes kSamples = {10, 20, 30, 40, 50, 60, 70, 80};

// Registers a WAVE resource under a fresh name and returns the name.
std::u16string RegisterWave(const Bytes& bytes) {
    // The resource table holds raw pointers to these names and bytes, so they must live on after
    // the call. A deque keeps existing elements in place when it grows at the end, which a vector
    // would not.
    static std::deque<Bytes> kept;
    static std::deque<std::string> names;
    static int serial = 0;
    const Bytes& stored = kept.emplace_back(bytes);
    const std::string& name = names.emplace_back("TEST_WAVE_" + std::to_string(++serial));
    const orvanta::resources::EmbeddedResource table[] = {
        {"WAVE", name.c_str(), stored.data(), stored.data() + stored.size()},
        {nullptr, nullptr, nullptr, nullptr},
    };
    orvanta::resources::Registration registration(table);
    return std::u16string(name.begin(), name.end());
}

class WavePlayer : public ::testing::Test {
protected:
    // Device, clock and play log are shared by the whole process, so each test resets them first.
    // Virtual time lets the waits between creation attempts be measured with GetTickCount without
    // really waiting.
    void SetUp() override {
        DirectSoundTesting::Reset();
        PlatformClock::UseVirtualTime();
        Backend().ClearLog();
    }
    void TearDown() override {
        DirectSoundTesting::Reset();
        PlatformClock::UseRealTime();
    }
    static orvanta::audio::AudioBackend& Backend() { return orvanta::audio::AudioBackend::Instance(); }
    // Counts the requests that reached the audio backend as effects. A refused PlayWave must leave
    // this number as it was.
    static size_t Plays() {
        size_t plays = 0;
        for (const auto& request : Backend().Log()) {
            plays += request.action == "effect" ? 1 : 0;
        }
        return plays;
    }
    const Bytes kGood = Riff({{"fmt ", Format(16)}, {"data", kSamples}});
};

TEST_F(WavePlayer, TheRiffWalkTakesOnlyWellFormedFilesInsideTheResource) {
    struct Case {
        const char* what;
        Bytes file;
        bool loads;
    };
    Bytes shortRiff = kGood;
    // Ten bytes end inside the WAVE tag, as the tag, size and form type together take twelve.
    shortRiff.resize(10);
    Bytes notWave = kGood;
    // Offset 8 is the first letter of WAVE, after the RIFF tag and its 4-byte size.
    notWave[8] = 'X';
    // Chunk order is free and a format needs at least 14 bytes. The data chunk that declares 9
    // bytes has only 8 left in the resource, so it is refused rather than shortened.
    const Case cases[] = {
        {"well formed", kGood, true},
        {"an 18-byte format", Riff({{"fmt ", Format(18)}, {"data", kSamples}}), true},
        {"an odd chunk padded first", Riff({{"LIST", Bytes(5, 1)}, {"fmt ", Format(16)}, {"data", kSamples}}),
         true},
        {"data before the format", Riff({{"data", kSamples}, {"fmt ", Format(14)}}), true},
        {"a 13-byte format", Riff({{"fmt ", Format(13)}, {"data", kSamples}}), false},
        {"no data", Riff({{"fmt ", Format(16)}}), false},
        {"no format", Riff({{"data", kSamples}}), false},
        {"a data size past the end", Riff({{"fmt ", Format(16)}, {"data", kSamples, 9}}), false},
        {"a format size past the end", Riff({{"fmt ", Format(16), 4000}}), false},
        {"shorter than a header", shortRiff, false},
        {"not WAVE", notWave, false},
    };
    for (const Case& c : cases) {
        CWaveSoundPlayer player;
        const std::u16string name = RegisterWave(c.file);
        EXPECT_EQ(player.LoadWave(name.c_str(), nullptr), c.loads) << c.what;
        // A refused file must leave the player as if nothing had been loaded: size 0 and no
        // playing.
        EXPECT_EQ(player.GetDataSize(), c.loads ? kSamples.size() : 0u) << c.what;
        EXPECT_EQ(SUCCEEDED(player.PlayWave(0, false)), c.loads) << c.what;
    }
    CWaveSoundPlayer player;
    EXPECT_FALSE(player.LoadWave(u"NO_SUCH_WAVE", nullptr));
}

TEST_F(WavePlayer, PlayingClampsThePositionLoopsAndHonoursTheGuards) {
    CWaveSoundPlayer unloaded;
    EXPECT_TRUE(FAILED(unloaded.PlayWave(0, false)));
    EXPECT_EQ(Plays(), 0u);

    CWaveSoundPlayer player;
    const std::u16string name = RegisterWave(kGood);
    ASSERT_TRUE(player.LoadWave(name.c_str(), nullptr));
    EXPECT_EQ(player.PlayWave(3, false), DS_OK);
    // A start position past the end is clamped to the data size, so 1000 is logged as @8 for the
    // eight samples. Looping appears in the log as -1.
    EXPECT_EQ(player.PlayWave(1000, true), DS_OK);
    ASSERT_EQ(Plays(), 2u);
    EXPECT_NE(Backend().Log()[0].name.find("@3"), std::string::npos);
    EXPECT_NE(Backend().Log()[1].name.find("@8"), std::string::npos);
    EXPECT_EQ(Backend().Log()[0].loops, 0);
    EXPECT_EQ(Backend().Log()[1].loops, -1);

    // Disabling makes even a loaded player fail, and nothing more reaches the backend: the count
    // stays at 2.
    player.SetEnabled(0);
    EXPECT_TRUE(FAILED(player.PlayWave(0, false)));
    EXPECT_EQ(Plays(), 2u);
}

TEST_F(WavePlayer, DeviceCreationRetriesOnlyAllocatedAndNoDriverHalfASecondApart) {
    struct Case {
        HRESULT code;
        int failures;
        bool loads;
        int attempts;
    };
    // Ten attempts are the limit. Nine failures still load on the tenth attempt, ten failures give
    // up, and a code outside the two retried ones ends after a single attempt.
    const Case cases[] = {
        {DSERR_ALLOCATED, 2, true, 3},
        {DSERR_NODRIVER, 9, true, 10},
        {DSERR_NODRIVER, 10, false, 10},
        {E_FAIL, 1, false, 1},
    };
    const std::u16string name = RegisterWave(kGood);
    for (const Case& c : cases) {
        DirectSoundTesting::Reset();
        DirectSoundTesting::FailCreation(c.code, c.failures);
        const DWORD start = GetTickCount();
        CWaveSoundPlayer player;
        EXPECT_EQ(player.LoadWave(name.c_str(), nullptr), c.loads) << c.failures;
        EXPECT_EQ(DirectSoundTesting::CreationAttempts(), c.attempts);
        // The wait falls between attempts and not after the last one: ten attempts take 9 * 500 =
        // 4500 ms, a single one takes none.
        EXPECT_EQ(GetTickCount() - start, 500u * (c.attempts - 1));
        EXPECT_EQ(CWaveSoundPlayer::GetDevice() != nullptr, c.loads);
    }
}

TEST_F(WavePlayer, TheDeviceIsSharedAndGoesWithTheLastPlayer) {
    const std::u16string name = RegisterWave(kGood);
    // Devices are counted against this starting value, so the checks do not depend on how many are
    // alive already.
    const int before = DirectSoundTesting::LiveDevices();
    auto first = std::make_unique<CWaveSoundPlayer>();
    auto second = std::make_unique<CWaveSoundPlayer>();
    ASSERT_TRUE(first->LoadWave(name.c_str(), reinterpret_cast<HWND>(0x1234)));
    ASSERT_TRUE(second->LoadWave(name.c_str(), nullptr));
    EXPECT_EQ(DirectSoundTesting::CreationAttempts(), 1);
    EXPECT_EQ(DirectSoundTesting::LiveDevices(), before + 1);
    EXPECT_EQ(CWaveSoundPlayer::GetDevice()->CooperativeLevel(), DSSCL_NORMAL);
    // The second load passed a null window, yet the device still has the first player's: the
    // window is set once, when the device is created.
    EXPECT_EQ(CWaveSoundPlayer::GetDevice()->CooperativeWindow(), reinterpret_cast<HWND>(0x1234));
    first.reset();
    EXPECT_EQ(DirectSoundTesting::LiveDevices(), before + 1);
    second.reset();
    EXPECT_EQ(DirectSoundTesting::LiveDevices(), before);
    EXPECT_EQ(CWaveSoundPlayer::GetDevice(), nullptr);
}

// A buffer lost while loaded is restored, refilled and played again.

TEST_F(WavePlayer, ALostBufferIsRestoredRefilledAndPlayed) {
    CWaveSoundPlayer player;
    const std::u16string name = RegisterWave(kGood);
    ASSERT_TRUE(player.LoadWave(name.c_str(), nullptr));
    IDirectSoundBuffer* buffer = DirectSoundTesting::LastBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Bytes(), std::vector<BYTE>(kSamples.begin(), kSamples.end()));
    buffer->MarkLost();
    // Checks that losing the buffer really wiped it. Without this, the samples found at the end
    // could simply be the old ones and would prove no refill.
    ASSERT_EQ(buffer->Bytes(), std::vector<BYTE>(kSamples.size(), 0));
    EXPECT_EQ(player.PlayWave(0, false), DS_OK);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(buffer->Bytes(), std::vector<BYTE>(kSamples.begin(), kSamples.end()));
}

} // namespace
} // namespace Mahjong::testing
