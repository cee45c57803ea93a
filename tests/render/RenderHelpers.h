// Pictures and pixel checks shared by the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/RenderBackend.h"

namespace render_test {

// Builds one-colour RGBA pictures, compares pixels with readable failure messages, and offers a
// backend that records instead of drawing. Tests that look at real pixels go through colorAt and
// rgbNear; tests that care about what is submitted install RecordingBackend and inspect its draws,
// uploads and live textures after a frame.
inline engine::Image solidImage(int width, int height, engine::Color4B color) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps the product out of int range limits.
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = color.r;
        image.pixels[i + 1] = color.g;
        image.pixels[i + 2] = color.b;
        image.pixels[i + 3] = color.a;
    }
    return image;
}

inline engine::Color4B colorAt(const engine::Image& image, int x, int y) {
    uint32_t p = image.pixelAt(x, y);
    // pixelAt packs red into the highest byte and alpha into the lowest, so 0x00C800FF becomes (0,
    // 200, 0, 255).
    return {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
}

inline std::string describe(engine::Color4B c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

// RGB within `tolerance` of the expected colour (alpha is not compared).
inline ::testing::AssertionResult rgbNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << describe(actual) << ", expected " << describe(expected);
}

// A name not used before in this process: warnings are shown once per text,
// so each run of a warning test needs fresh names.
inline std::string freshName(const std::string& stem, const std::string& extension) {
    // Static in an inline function, so all test files linked together share one counter and the
    // same stem never yields the same name twice.
    static int counter = 0;
    return stem + "-" + std::to_string(++counter) + extension;
}

// How many lines of `text` mention `needle`.
inline int linesMentioning(const std::string& text, const std::string& needle) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break still counts; `start` then moves past the end and stops
        // the loop. A line with several matches counts once.
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(needle) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// Records each backend draw call (texture, blend, equation, vertex count).
class RecordingBackend : public engine::RenderBackend {
public:
    struct Draw {
        TextureHandle texture;
        engine::BlendFunc blend;
        uint32_t equation;
        // A copy, so the vertices can still be checked after the drawing call has returned. Of the
        // indices only the number is kept.
        std::vector<engine::Vertex> vertices;
        int indexCount;
    };
    std::vector<Draw> draws;
    // Each handle is the address of an int owned here, so live handles are distinct and the size
    // of the set is the number of textures not yet destroyed.
    std::set<std::unique_ptr<int>> textures;
    int uploads = 0;

    TextureHandle createTexture(int, int, const uint8_t*) override {
        ++uploads;
        return textures.insert(std::make_unique<int>(0)).first->get();
    }
    void destroyTexture(TextureHandle texture) override {
        // The set is ordered by owning pointers and has no lookup by raw handle, hence the scan.
        // An unknown handle removes nothing.
        std::erase_if(textures, [texture](const auto& owned) { return owned.get() == texture; });
    }
    engine::Size getOutputSize() const override { return {640, 960}; }
    // `draws` therefore holds the latest frame only, while `uploads` and `textures` carry on
    // across frames.
    void beginFrame(engine::Color4B) override { draws.clear(); }
    void drawTriangles(TextureHandle texture, const engine::Vertex* vertices, int vertexCount, const int*,
                       int indexCount, engine::BlendFunc blend, uint32_t equation) override {
        draws.push_back({texture, blend, equation, {vertices, vertices + vertexCount}, indexCount});
    }
    void endFrame() override {}
    bool readPixels(engine::Image&) override { return false; }
};

}  // namespace render_test
