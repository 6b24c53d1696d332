/*
 * Synthesises a faded sine wave as 16-bit samples and wraps it in WAV, Ogg Vorbis or MP3 bytes,
 * all in memory. EncodeTone makes the samples once and hands them to the encoder its extension
 * picks, matched exactly, dot and lower case included. The samples and the three formats share one
 * rate constant, so pitch and length agree between them. A codec that refuses its settings yields
 * an empty vector, which is also the answer for an unknown extension.
 */
#include "ToneWriter.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// Shifting makes the order independent of the host: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

// The five-element array takes exactly a four-letter literal and its closing zero, so a tag of
// another length does not compile; the loop leaves the zero out.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and itself, 8 bytes of the 44-byte header. For 4410
    // samples dataBytes is 8820, this field 8856 and the file 8864 bytes.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, kToneSampleRate, 4);
    // Bytes a second, then bytes a sample frame, then bits a sample; the three must agree with
    // each other, here 44100, 2 and 16.
    PutLittleEndian(out, kToneSampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : samples) {
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The library states build on one another: the block on the dsp state and the dsp state on info,
// so they are set up in this order and cleared in reverse.
std::vector<std::uint8_t> EncodeOgg(const std::vector<std::int16_t>& samples, std::uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::vector<std::uint8_t> out;
    if (vorbis_encode_init_vbr(&info, 1, kToneSampleRate, 0.3F) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask drops the top bit so that the serial is never negative as an int.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFF));

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the header packets out at once, even on a part-filled page, because Vorbis
    // audio must begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }

    constexpr std::size_t kChunk = 1024;
    for (std::size_t start = 0; start <= samples.size(); start += kChunk) {
        const std::size_t count = std::min(kChunk, samples.size() - std::min(start, samples.size()));
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            buffer[0][i] = static_cast<float>(samples[start + i]) / 32768.0F;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count)); // a count of 0 ends the stream
        // The encoder buffers input, so one chunk may complete no block or several; likewise a
        // packet below may not yet fill a page.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                }
            }
        }
        if (count == 0) {
            break;
        }
    }
    // Writes out packets still waiting in a page too small for ogg_stream_pageout to release.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<std::uint8_t> EncodeMp3(std::vector<std::int16_t> samples) {
    lame_global_flags* lame = lame_init();
    std::vector<std::uint8_t> out;
    if (lame == nullptr) {
        return out;
    }
    lame_set_in_samplerate(lame, kToneSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    // With the tag on, the stream would open with a placeholder frame to be filled in afterwards;
    // off, it opens with sound.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // LAME's worst case is 1.25 bytes a sample plus 7200, and the flush may need another 7200. For
    // 6615 samples that is 8268 + 14400 = 22668 bytes.
    out.resize(samples.size() * 5 / 4 + 7200 * 2);
    const int written =
        lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), out.data(),
                           static_cast<int>(out.size()));
    // The flush appends behind the bytes already written. A failed encode skips it and passes on
    // as -1, so either failure empties the result.
    const int flushed =
        written < 0 ? -1
                    : lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(lame);
    out.resize(flushed < 0 ? 0 : static_cast<std::size_t>(written + flushed));
    return out;
}

} // namespace

std::vector<std::int16_t> ToneSamples(const Tone& tone) {
    // A length of zero or less counts as 1 ms, which gives 22 samples, so the vector is never
    // empty.
    const auto count = static_cast<std::size_t>(std::max(tone.milliseconds, 1)) * kToneSampleRate / 1000;
    // The fade lasts 10 ms (220.5 samples), or a quarter of the tone when that is shorter: 5.5
    // samples for a 22-sample tone.
    const double fade = std::min(0.01 * kToneSampleRate, count / 4.0);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The smallest of full level, rise and fall wins, so the first and last samples are both
        // exactly 0.
        const double envelope = std::min({1.0, i / fade, (count - 1 - i) / fade});
        const double phase =
            2.0 * std::numbers::pi * tone.frequency * static_cast<double>(i) / kToneSampleRate;
        samples[i] = static_cast<std::int16_t>(std::lround(12000.0 * envelope * std::sin(phase)));
    }
    return samples;
}

std::vector<std::uint8_t> EncodeTone(const Tone& tone, const std::string& extension, std::uint32_t serial) {
    const auto samples = ToneSamples(tone);
    if (extension == ".wav") {
        return EncodeWav(samples);
    }
    if (extension == ".ogg") {
        return EncodeOgg(samples, serial);
    }
    if (extension == ".mp3") {
        return EncodeMp3(samples);
    }
    return {};
}

} // namespace artgen
