/*
 * Keeps an image as rows of four bytes per pixel, red, green, blue and alpha, starting out fully
 * transparent. at and set expect coordinates inside the image, while blend skips those outside.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

size_t offset(int width, int x, int y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Colour Canvas::at(int x, int y) const {
    size_t at = offset(_width, x, y);
    return {_bytes[at], _bytes[at + 1], _bytes[at + 2], _bytes[at + 3]};
}

void Canvas::set(int x, int y, Colour colour) {
    size_t at = offset(_width, x, y);
    _bytes[at] = colour.r;
    _bytes[at + 1] = colour.g;
    _bytes[at + 2] = colour.b;
    _bytes[at + 3] = colour.a;
}

void Canvas::blend(int x, int y, Colour colour, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    float source = colour.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    // Also keeps alpha above 0 for the division below.
    if (source <= 0) return;
    Colour under = at(x, y);
    // Opaque white at coverage 0.5 over opaque black gives 127.5, rounded to 128. Over an empty
    // pixel below is 0, so the colour stays full and only alpha is halved.
    float below = under.a / 255.0f * (1 - source);
    float alpha = source + below;
    auto channel = [&](uint8_t top, uint8_t bottom) {
        return static_cast<uint8_t>(std::lround((top * source + bottom * below) / alpha));
    };
    set(x, y, {channel(colour.r, under.r), channel(colour.g, under.g), channel(colour.b, under.b),
               static_cast<uint8_t>(std::lround(alpha * 255))});
}

}  // namespace assetgen
