/*
 * Builds small sound files in memory and writes each out in one go, so the tests need no stored
 * samples. The WAV and Ogg writers share one sine and one sample count; the MP3 writer repeats a
 * fixed silent frame. The helpers append to a byte buffer, and writeBytes at the end turns the
 * state of the stream into the returned result. Only the Ogg writer depends on libraries,
 * libvorbis for encoding and libogg for paging.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace services_test {

namespace {

constexpr int kSampleRate = 22050;
// Whole-number division gives 5512 samples.
constexpr int kSampleCount = kSampleRate / 4;  // a quarter of a second
constexpr double kToneHz = 440;

using Bytes = std::vector<unsigned char>;

float sineAt(int sample) {
    // Half amplitude: scaled by 32767 in the WAV writer, the peaks stay near 16383, far from
    // clipping.
    return static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kToneHz * sample / kSampleRate));
}

bool writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void appendText(Bytes& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
}

void appendLittleEndian(Bytes& out, uint32_t value, int byteCount) {
    // Lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void appendPage(Bytes& out, const ogg_page& page) {
    // The page points into memory owned by the stream and reused by later calls, so its bytes are
    // copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool writeWavSine(const std::string& path) {
    constexpr uint32_t kDataBytes = kSampleCount * 2;
    Bytes out;
    appendText(out, "RIFF");
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format block, 8 for the
    // data header, then 11024 bytes of samples, 11060 in all.
    appendLittleEndian(out, 36 + kDataBytes, 4);
    appendText(out, "WAVEfmt ");
    appendLittleEndian(out, 16, 4);               // format block size
    appendLittleEndian(out, 1, 2);                // PCM
    appendLittleEndian(out, 1, 2);                // mono
    appendLittleEndian(out, kSampleRate, 4);
    appendLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    appendLittleEndian(out, 2, 2);                // bytes per sample frame
    appendLittleEndian(out, 16, 2);               // bits per sample
    appendText(out, "data");
    appendLittleEndian(out, kDataBytes, 4);
    // Going through int16_t keeps the sign bits: a sample of -1 becomes 0xFFFF.
    for (int i = 0; i < kSampleCount; ++i)
        appendLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(sineAt(i) * 32767)), 2);
    return writeBytes(path, out);
}

bool writeOggSine(const std::string& path) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    Bytes out;
    ogg_page page;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    // The three headers must come first and in this order. Flushing them afterwards lets the audio
    // begin on a page of its own, as Vorbis requires.
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    float** channels = vorbis_analysis_buffer(&dsp, kSampleCount);
    for (int i = 0; i < kSampleCount; ++i) channels[0][i] = sineAt(i);
    vorbis_analysis_wrote(&dsp, kSampleCount);
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    // Each block may yield packets, and packets gather until a page is full. pageout hands over
    // only such pages, so the flush after the loop writes the rest.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Freed in reverse order of set-up; info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return writeBytes(path, out);
}

bool writeSilentMp3(const std::string& path) {
    // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono, no CRC. With all side
    // information zero every granule decodes to silence.
    constexpr unsigned char kFrameHeader[] = {0xFF, 0xFB, 0x90, 0xC0};
    // Rounded down to 417 bytes: the 4 header bytes and 413 zeros.
    constexpr size_t kFrameBytes = 144 * 128000 / 44100;
    constexpr int kFrameCount = 40;  // about a second
    Bytes out;
    for (int frame = 0; frame < kFrameCount; ++frame) {
        out.insert(out.end(), std::begin(kFrameHeader), std::end(kFrameHeader));
        out.resize(out.size() + kFrameBytes - sizeof kFrameHeader, 0);
    }
    return writeBytes(path, out);
}

}  // namespace services_test
