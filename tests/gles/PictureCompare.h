// Comparing two pictures of one frame drawn by different rasterisers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Image.h"

namespace gles_test {

inline bool rgbWithin(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {24, 16, 8})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

// At points `step` pixels apart over the whole picture, every RGB channel of
// `actual` is within `tolerance` of `expected` at that point or at one of its
// eight neighbours: rasterisers may break the tie of an edge through a pixel
// centre either way. The failure names the first points that differ.
inline ::testing::AssertionResult matchAtFixedPoints(const engine::Image& actual, const engine::Image& expected,
                                                     int tolerance, int step = 20) {
    if (actual.width != expected.width || actual.height != expected.height || actual.empty())
        return ::testing::AssertionFailure() << "sizes differ: " << actual.width << "x" << actual.height << " against "
                                             << expected.width << "x" << expected.height;
    int differing = 0, points = 0;
    std::string shown;
    for (int y = step / 2; y < actual.height; y += step)
        for (int x = step / 2; x < actual.width; x += step) {
            ++points;
            uint32_t a = actual.pixelAt(x, y);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = rgbWithin(a, expected.pixelAt(x + dx, y + dy), tolerance);
            if (near) continue;
            if (++differing <= 5) {
                char text[96];
                std::snprintf(text, sizeof text, " (%d,%d): %08x against %08x;", x, y, a, expected.pixelAt(x, y));
                shown += text;
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of " << points << " points differ:" << shown;
}

// How many pixels are not the cleared black: a frame that shows something.
inline int shownPixels(const engine::Image& picture) {
    int shown = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) shown += (picture.pixelAt(x, y) & 0xffffff00u) != 0;
    return shown;
}

}  // namespace gles_test
