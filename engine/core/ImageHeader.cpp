// Picture sizes read from file headers, so that a picture can be laid out
// before (or without) its pixels being decoded.
#include <cstdint>
#include <fstream>

#include "engine/core/Image.h"

namespace engine {

namespace {

// As the decoder refuses larger pictures, so does the header.
constexpr int kMaxPictureSide = 16384;

uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

bool pngSize(std::istream& file, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    static const unsigned char kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    unsigned char head[24];
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    for (size_t i = 0; i < sizeof kStart; ++i)
        if (head[i] != kStart[i]) return false;
    width = static_cast<int>(bigEndian(head + 16, 4) & 0x7fffffff);
    height = static_cast<int>(bigEndian(head + 20, 4) & 0x7fffffff);
    return true;
}

// A start-of-frame marker: baseline, progressive, lossless and arithmetic
// kinds, not the huffman (C4), arithmetic (CC) tables or the reserved C8.
bool isFrameStart(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool jpegSize(std::istream& file, int& width, int& height) {
    unsigned char soi[2];
    if (!file.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    for (;;) {
        int byte = file.get();
        if (byte != 0xFF) return false;
        while (byte == 0xFF) byte = file.get();  // fill bytes
        if (byte == EOF) return false;
        const auto marker = static_cast<unsigned char>(byte);
        // Markers without a segment.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // The image data begins (or ends) before any frame header: not a picture we can size.
        if (marker == 0xDA || marker == 0xD9) return false;
        unsigned char length[2];
        if (!file.read(reinterpret_cast<char*>(length), 2)) return false;
        const uint32_t segment = bigEndian(length, 2);
        if (segment < 2) return false;
        if (isFrameStart(marker)) {
            unsigned char frame[5];  // precision, height, width
            if (segment < 7 || !file.read(reinterpret_cast<char*>(frame), 5)) return false;
            height = static_cast<int>(bigEndian(frame + 1, 2));
            width = static_cast<int>(bigEndian(frame + 3, 2));
            return true;
        }
        if (!file.seekg(segment - 2, std::ios::cur)) return false;
    }
}

}  // namespace

bool Image::readFileSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    int w = 0, h = 0;
    bool known = pngSize(file, w, h);
    if (!known) {
        file.clear();
        file.seekg(0);
        known = jpegSize(file, w, h);
    }
    if (!known || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace engine
