// Decoded pictures (RGBA, 8 bits per channel, rows from the top).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The picture formats a file can be decoded as.
enum class ImageFormat { Png, Jpeg, Tiff };

class Image {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, straight alpha

    bool empty() const { return width <= 0 || height <= 0; }
    // Decodes a file, choosing the format by its extension (JPEG, PNG, TIFF).
    bool initWithFile(const std::string& path);
    // Decodes a file with the decoder of `format` alone: data of another
    // format fails.
    bool initWithFile(const std::string& path, ImageFormat format);
    // Decodes bytes, detecting the format from the data.
    bool initWithData(const uint8_t* data, size_t size);
    bool saveToPNG(const std::string& path) const;
    // The size of a PNG or JPEG file read from its header alone (the format
    // found from the data); false for another format or a header that cannot
    // be read. Whether the pixels decode is known only once they are decoded.
    static bool readFileSize(const std::string& path, int& width, int& height);
    // RGBA at (x, y) as 0xRRGGBBAA, y from the top; 0 outside the picture.
    uint32_t pixelAt(int x, int y) const;
};

}  // namespace engine
