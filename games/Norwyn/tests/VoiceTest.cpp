// The hand-value voices: the work folder, the build's Boy or Girl folder by gender, the file by value.
#include "NorwynTable.h"

#include "corvane/CVanthService.h"

#include <set>

namespace Norwyn::testing {
namespace {

using Voices = NorwynTable;

constexpr WORD BOY = 0; // chairs of even number sit male, odd female
constexpr WORD GIRL = 1;

// The conversion to narrow characters goes unit by unit, so the work folder has to be plain ASCII.
// EXPECT is used because an ASSERT can't return from a function with a result.
std::string VoicePath(const char* folder, const char* file) {
    WCHAR work[260]{};
    EXPECT_TRUE(CVanthService::GetWorkDirectory(work, 260));
    const std::u16string wide(work);
    const std::string client = GAME_PLAYER == 4 ? "Norwyn" : "Pavrin";
    return std::string(wide.begin(), wide.end()) + "\\" + client + "\\sound\\" + folder + "\\" + file;
}

TEST_F(Voices, PathFollowsGenderAndValue) {
    struct Case {
        WORD chair;
        BYTE value;
        const char* folder;
        const char* file;
    };
    // Value 0 has its own file, 1 to 9 are numbered and 10 is nn.wav, for both genders. Value 11
    // is listed for the girl alone.
    const Case cases[] = {{BOY, 0, "Boy", "sp.wav"},  {GIRL, 0, "Girl", "sp.wav"},
                          {BOY, 1, "Boy", "n1.wav"},  {GIRL, 5, "Girl", "n5.wav"},
                          {BOY, 9, "Boy", "n9.wav"},  {GIRL, 10, "Girl", "nn.wav"},
                          {BOY, 10, "Boy", "nn.wav"}, {GIRL, 11, "Girl", "zj_1.wav"}};
    for (const Case& c : cases) {
        const size_t before = harness.Sounds().size();
        Engine().PlayBullVoice(c.chair, c.value);
        // Checked fatally first, so that back() below reads the sound this call has just added.
        ASSERT_EQ(harness.Sounds().size(), before + 1) << c.file;
        EXPECT_EQ(harness.Sounds().back().kind, FrameSound::Kind::File);
        EXPECT_EQ(harness.Sounds().back().name, VoicePath(c.folder, c.file));
    }
}

TEST_F(Voices, TheBankerSpeaksEitherBoyFileAndTheGirlFileAlone) {
    std::set<std::string> boy;
    std::set<std::string> girl;
    // The boy's file varies between calls. If both were equally likely, 40 calls would miss one of
    // them about once in 550 billion runs.
    for (int i = 0; i < 40; ++i) {
        Engine().PlayBullVoice(BOY, VOICE_BANKER);
        boy.insert(harness.Sounds().back().name);
        Engine().PlayBullVoice(GIRL, VOICE_BANKER);
        girl.insert(harness.Sounds().back().name);
    }
    EXPECT_EQ(boy, (std::set<std::string>{VoicePath("Boy", "zj_1.wav"), VoicePath("Boy", "zj_2.wav")}));
    EXPECT_EQ(girl, std::set<std::string>{VoicePath("Girl", "zj_1.wav")});
}

TEST_F(Voices, SpecialHandsStrangersAndEmptyChairsSayNothing) {
    // The chair stays a valid number after the leave, so the last call below tests an empty seat
    // and not a bad index.
    harness.Leave(NEXT);
    const size_t before = harness.Sounds().size();
    EXPECT_FALSE(Engine().PlayBullVoice(BOY, OX_VALUE_FOUR_FACES));
    EXPECT_FALSE(Engine().PlayBullVoice(BOY, OX_VALUE_FIVE_FACES));
    EXPECT_FALSE(Engine().PlayBullVoice(BOY, 12));
    // GAME_PLAYER is the first number past the last chair.
    EXPECT_FALSE(Engine().PlayBullVoice(GAME_PLAYER, 5));
    EXPECT_FALSE(Engine().PlayBullVoice(INVALID_CHAIR, 5));
    EXPECT_FALSE(Engine().PlayBullVoice(NEXT, 5));
    EXPECT_EQ(harness.Sounds().size(), before);
}

TEST_F(Voices, TheGameStartAnnouncesTheBanker) {
    StartGame(40, BOY);
    const auto& sounds = harness.Sounds();
    // Either file counts, as the choice varies, and the search covers the whole list because the
    // start may play other sounds as well.
    const bool announced = std::any_of(sounds.begin(), sounds.end(), [](const FrameSound& sound) {
        return sound.name == VoicePath("Boy", "zj_1.wav") || sound.name == VoicePath("Boy", "zj_2.wav");
    });
    EXPECT_TRUE(announced);
}

} // namespace
} // namespace Norwyn::testing
