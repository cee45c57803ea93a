/*
 * Encodes mono 16-bit samples as an Ogg Vorbis stream held in memory. The entry function drives
 * one encoder in a fixed order: headers, the samples in chunks, an empty write that ends the
 * sound, then collecting the result. Samples become analysis blocks, blocks become packets,
 * packets fill Ogg pages, and the bytes of finished pages pile up in one vector.
 */
#include "tools/assetgen/VorbisEncoding.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/assetgen/GenerationError.h"

namespace assetgen {

namespace {

constexpr float kQuality = 0.3f;  // about 80 kbit/s: plenty for a tone
constexpr int kSerialNumber = 0x61737367;
constexpr size_t kChunk = 1024;

// The libvorbis and libogg states of one encoding, released in reverse order.
class Encoder {
public:
    explicit Encoder(int sampleRate) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, 1, sampleRate, kQuality) != 0) {
            // The destructor does not run when a constructor throws, so the one state set up so
            // far is released here.
            vorbis_info_clear(&_info);
            throw GenerationError("libvorbisenc cannot encode mono sound at " + std::to_string(sampleRate) + " Hz");
        }
        vorbis_comment_init(&_comment);
        vorbis_comment_add_tag(&_comment, "ENCODER", "assetgen");
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_stream, kSerialNumber);
    }
    ~Encoder() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    // A copy would share the libraries' allocations, and both destructors would free them.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void writeHeaders() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &identification);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        // Flushing, rather than waiting for full pages, makes the first audio packet start on a
        // fresh page, as Vorbis in Ogg requires.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page)) append(page);
    }

    // An empty span marks the end of the sound.
    void writeSamples(const int16_t* samples, size_t count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
            // Scales to -1.0 up to just below 1.0: -32768 gives -1.0 and 16384 gives 0.5.
            for (size_t i = 0; i < count; ++i) buffer[0][i] = samples[i] / 32768.0f;
        }
        // A count of zero tells libvorbis that no more samples follow, so only the last call may
        // pass it.
        vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_dsp, &packet)) {
                ogg_stream_packetin(&_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&_stream, &page)) append(page);
            }
        }
    }

    std::vector<uint8_t> take() {
        // The last page is usually only partly filled and needs a flush to come out.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page)) append(page);
        return std::move(_bytes);
    }

private:
    void append(const ogg_page& page) {
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info _info;
    vorbis_comment _comment;
    vorbis_dsp_state _dsp;
    vorbis_block _block;
    ogg_stream_state _stream;
    std::vector<uint8_t> _bytes;
};

}  // namespace

std::vector<uint8_t> oggVorbisFile(const std::vector<int16_t>& samples, int sampleRate) {
    Encoder encoder(sampleRate);
    encoder.writeHeaders();
    // The last chunk may be shorter: 2500 samples go in as 1024, 1024 and 452.
    for (size_t at = 0; at < samples.size(); at += kChunk)
        encoder.writeSamples(samples.data() + at, std::min(kChunk, samples.size() - at));
    encoder.writeSamples(nullptr, 0);
    return encoder.take();
}

}  // namespace assetgen
