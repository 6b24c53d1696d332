// The DirectSound stand-in: device creation (and the failures tests ask for), static buffers filled
// through Lock, plays through the audio backend's log, lost buffers.
#include "audio/DirectSound.h"
#include "audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test a fresh device and a valid description of a 64-byte static buffer. A test spoils
// single fields of the description or the format before it creates a buffer.
class DirectSound : public ::testing::Test {
protected:
    void SetUp() override {
        // Creation failures and counts are kept outside the device object, so they are cleared
        // before the device is made.
        DirectSoundTesting::Reset();
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
        // 8-bit mono makes one frame one byte, so 8000 samples a second are also 8000 bytes a
        // second, and byte offsets equal sample offsets.
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 8000;
        format.nAvgBytesPerSec = 8000;
        format.nBlockAlign = 1;
        format.wBitsPerSample = 8;
        description.dwSize = DSBUFFERDESC_SIZE_32;
        description.dwFlags = DSBCAPS_STATIC;
        description.dwBufferBytes = 64;
        // The description points at the fixture's format, so a later change to the format is seen
        // by the next CreateSoundBuffer without setting this again.
        description.lpwfxFormat = &format;
        // The backend is shared by the whole process; without this, plays from earlier tests would
        // be counted in Log().
        orvanta::audio::AudioBackend::Instance().ClearLog();
    }
    void TearDown() override { device->Release(); }

    // The caller owns the buffer and releases it before TearDown releases the device. EXPECT is
    // used because a googletest ASSERT cannot return from a function that has a result.
    IDirectSoundBuffer* MakeBuffer() {
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        return buffer;
    }
    static const std::vector<orvanta::audio::SoundRequest>& Log() {
        return orvanta::audio::AudioBackend::Instance().Log();
    }

    IDirectSound* device = nullptr;
    WAVEFORMATEX format = ZeroedRecord<WAVEFORMATEX>();
    DSBUFFERDESC description = ZeroedRecord<DSBUFFERDESC>();
};

TEST_F(DirectSound, CreationAnswersTheChosenCodeForTheChosenTries) {
    // SetUp has already created a device, so the count starts over here; the 3 attempts checked
    // below are the two refusals and the success.
    DirectSoundTesting::Reset();
    DirectSoundTesting::FailCreation(DSERR_ALLOCATED, 2);
    IDirectSound* other = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &other, nullptr), DSERR_ALLOCATED);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(DirectSoundCreate(nullptr, &other, nullptr), DSERR_ALLOCATED);
    // The fixture's own device is still alive, so the count is compared with this baseline and not
    // with a fixed number.
    const int live = DirectSoundTesting::LiveDevices();
    ASSERT_EQ(DirectSoundCreate(nullptr, &other, nullptr), DS_OK);
    EXPECT_EQ(DirectSoundTesting::CreationAttempts(), 3);
    EXPECT_EQ(DirectSoundTesting::LiveDevices(), live + 1);
    other->Release();
    EXPECT_EQ(DirectSoundTesting::LiveDevices(), live);
}

TEST_F(DirectSound, TheDescriptionIsChecked) {
    IDirectSoundBuffer* buffer = nullptr;
    // The full structure size is accepted as well as the shorter one from SetUp.
    description.dwSize = sizeof(DSBUFFERDESC);
    ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    buffer->Release();
    struct Case {
        DWORD size, bytes;
        WORD tag;
    };
    // The rows try a wrong structure size, a buffer of no bytes and a format tag other than PCM.
    for (const Case bad : {Case{20, 64, WAVE_FORMAT_PCM}, Case{36, 0, WAVE_FORMAT_PCM}, Case{36, 64, 3}}) {
        description.dwSize = bad.size;
        description.dwBufferBytes = bad.bytes;
        format.wFormatTag = bad.tag;
        EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_INVALIDPARAM);
        // On the first round the variable still holds the address of the buffer released above, so
        // this shows that a failed call clears the result.
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST_F(DirectSound, TheWholeBufferLocksAndEachPlayIsLogged) {
    IDirectSoundBuffer* buffer = MakeBuffer();
    LPVOID audio = nullptr;
    DWORD bytes = 0;
    // Offset and length are both 0, yet the flag makes the lock cover all 64 bytes.
    ASSERT_EQ(buffer->Lock(0, 0, &audio, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(bytes, 64u);
    std::memset(audio, 0x55, bytes);
    buffer->Unlock(audio, bytes, nullptr, 0);
    EXPECT_EQ(buffer->Bytes()[63], 0x55);

    // Position 65 lies beyond the 64-byte buffer and is refused. The accepted position 10 turns up
    // below as "@10" in the logged name.
    EXPECT_EQ(buffer->SetCurrentPosition(65), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetCurrentPosition(10), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].action, "effect");
    // A single play is logged with 0 loops, and a looping one with -1 for repeating without end.
    EXPECT_EQ(Log()[0].loops, 0);
    EXPECT_EQ(Log()[1].loops, -1);
    EXPECT_NE(Log()[0].name.find("@10"), std::string::npos);
    buffer->Release();
}

TEST_F(DirectSound, ALostBufferRefusesLockAndPlayUntilRestored) {
    IDirectSoundBuffer* buffer = MakeBuffer();
    buffer->MarkLost();
    LPVOID audio = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 0, &audio, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    // A refused play must not reach the backend.
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(buffer->Lock(0, 0, &audio, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Log().size(), 1u);
    buffer->Release();
}

TEST_F(DirectSound, LockOutsideTheBufferIsRefused) {
    IDirectSoundBuffer* buffer = MakeBuffer();
    LPVOID audio = nullptr;
    DWORD bytes = 0;
    // 60 + 8 = 68 runs past the 64 bytes, while 60 + 4 = 64 ends exactly at the end and is
    // allowed.
    EXPECT_EQ(buffer->Lock(60, 8, &audio, &bytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Lock(60, 4, &audio, &bytes, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(bytes, 4u);
    buffer->Release();
}

} // namespace
