/*
 * Opens a voice file and hands it to the sound backend. Opening resolves the path, reads the first
 * bytes and accepts the file only when they match a sound format; playing passes the resolved path
 * on. That path is the only state kept between the two calls, so playing needs a successful open
 * first and returns 0 without one.
 */
#include "IZPlayer.h"

#include "audio/AudioBackend.h"
#include "classlib/WideText.h"
#include "resources/ResourceRegistry.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Signature = std::array<unsigned char, 12>;

bool Starts(const Signature& head, std::string_view magic, std::size_t at = 0) {
    return std::string_view(reinterpret_cast<const char*>(head.data()) + at, magic.size()) == magic;
}

bool IsKnownSound(const Signature& head) {
    // An MPEG frame starts with eleven set bits: a full first byte, then the top three bits of the
    // second. FF FB passes, since FB & E0 is E0.
    const bool mpegFrame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    return Starts(head, "OggS") || (Starts(head, "RIFF") && Starts(head, "WAVE", 8)) || Starts(head, "ID3") ||
           Starts(head, "fLaC") || mpegFrame;
}

std::optional<Signature> ReadSignature(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    Signature head{};
    // A file shorter than the twelve bytes fails the read and is refused like one that cannot be
    // opened.
    if (!input.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    return head;
}

void Report(const std::string& what) {
    std::fprintf(stderr, "zplay: %s\n", what.c_str());
}

class CZPlayer final : public IZPlayer {
public:
    explicit CZPlayer(orvanta::audio::AudioBackend& backend) : m_backend(backend) {}

    int OpenPlayerFile(const char* path, int) override {
        // Cleared before any check, so that after a failed open PlayPlayer returns 0 instead of
        // playing the earlier file.
        m_file.reset();
        if (path == nullptr) {
            return 0;
        }
        m_backend.RecordVoiceOpen(path);
        // With an error code current_path does not throw when the folder cannot be read.
        std::error_code error;
        const auto file =
            orvanta::resources::ResolvePath(std::filesystem::current_path(error), Utf8ToUtf16(path));
        if (!file) {
            Report(std::string("no sound file ") + path);
            return 0;
        }
        const auto head = ReadSignature(*file);
        if (!head || !IsKnownSound(*head)) {
            Report(std::string("not a sound of a known format: ") + path);
            return 0;
        }
        m_file = file->string();
        return 1;
    }

    int PlayPlayer() override {
        if (!m_file) {
            return 0;
        }
        m_backend.PlayVoice(*m_file);
        return 1;
    }

    // The player must live on the heap, as CreateZPlayer makes it, and the pointer is dead after
    // this call.
    void ReleasePlayer() override { delete this; }

private:
    ~CZPlayer() override = default;

    orvanta::audio::AudioBackend& m_backend;
    std::optional<std::string> m_file;
};

} // namespace

IZPlayer* CreateZPlayer() {
    return CreateZPlayer(orvanta::audio::AudioBackend::Instance());
}

IZPlayer* CreateZPlayer(orvanta::audio::AudioBackend& backend) {
    return new CZPlayer(backend);
}
