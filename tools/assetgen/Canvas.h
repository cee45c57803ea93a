// A picture being drawn: RGBA, 8 bits per channel, straight alpha, rows from
// the top, starting fully transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Colour.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    Colour at(int x, int y) const;
    void set(int x, int y, Colour colour);
    // Lays `colour` over the pixel with its alpha scaled by `coverage` (0..1);
    // pixels outside the picture are left alone.
    void blend(int x, int y, Colour colour, float coverage);
    // width * height * 4 bytes, R G B A.
    const std::vector<uint8_t>& bytes() const { return _bytes; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _bytes;
};

}  // namespace assetgen
