/*
 * Builds a WAV file in memory: a 44-byte header, then the samples, each number split into bytes by
 * shifting so that the host's byte order does not matter.
 */
#include "tools/assetgen/WavEncoding.h"

#include <string_view>

namespace assetgen {

namespace {

class LittleEndianWriter {
public:
    void text(std::string_view fourCharacters) {
        _bytes.insert(_bytes.end(), fourCharacters.begin(), fourCharacters.end());
    }
    void u16(uint32_t value) { put(value, 2); }
    void u32(uint32_t value) { put(value, 4); }
    std::vector<uint8_t> take() { return std::move(_bytes); }

private:
    void put(uint32_t value, int bytes) {
        // Lowest byte first: 0x1234 written as two bytes gives 0x34, 0x12.
        for (int i = 0; i < bytes; ++i) _bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> _bytes;
};

}  // namespace

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * kBytesPerSample;
    LittleEndianWriter out;
    out.text("RIFF");
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. 100 samples give 236.
    out.u32(36 + dataBytes);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(kChannels);
    out.u32(static_cast<uint32_t>(sampleRate));
    out.u32(static_cast<uint32_t>(sampleRate) * kChannels * kBytesPerSample);
    out.u16(kChannels * kBytesPerSample);
    out.u16(kBytesPerSample * 8);
    out.text("data");
    out.u32(dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 is written as 0xFFFE.
    for (int16_t sample : samples) out.u16(static_cast<uint16_t>(sample));
    return out.take();
}

}  // namespace assetgen
