// The drawing backend interface: textured triangles with a blend mode per draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Image;

// Blend factors and equations carry the graphics library's enum values, so
// game code can name them as it always has.
namespace gl {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
constexpr uint32_t FUNC_ADD = 0x8006;
constexpr uint32_t FUNC_SUBTRACT = 0x800A;
constexpr uint32_t FUNC_REVERSE_SUBTRACT = 0x800B;
}  // namespace gl

struct BlendFunc {
    uint32_t src = gl::SRC_ALPHA;
    uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc normal() { return {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
    // Whether a fully transparent source leaves the target as it is under
    // `equation`: the source is weighted by its alpha (SRC_ALPHA, or ONE,
    // which straight-alpha pictures draw as SRC_ALPHA), the target by one or
    // one minus that alpha, and the source is added to the target or taken
    // from it (reverse subtract). Such draws can be skipped at alpha 0;
    // colour-weighted ones (multiply) and src - dst cannot.
    constexpr bool ignoresTransparentSource(uint32_t equation) const {
        bool alphaWeighted = src == gl::SRC_ALPHA || src == gl::ONE;
        bool keepsTarget = dst == gl::ONE || dst == gl::ONE_MINUS_SRC_ALPHA;
        bool targetStays = equation == gl::FUNC_ADD || equation == gl::FUNC_REVERSE_SUBTRACT;
        return alphaWeighted && keepsTarget && targetStays;
    }
};

// One vertex: position in output pixels (origin bottom left, y up), texture
// coordinates in [0, 1] (origin top left of the picture), vertex colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Textures hold straight (not premultiplied) alpha. Backends map each blend
// function onto what they support and document their fallbacks.
class RenderBackend {
public:
    using TextureHandle = void*;
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Unique for every backend made in this process, so a texture handle is
    // never used with a later backend that happens to reuse an address.
    uint64_t serial() const { return _serial; }
    // Whether the backend with this serial still exists.
    static bool isAlive(uint64_t serial);

    virtual TextureHandle createTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    // Size of the drawing surface in pixels.
    virtual Size getOutputSize() const = 0;
    virtual void beginFrame(Color4B clear) = 0;
    // `texture` may be null for untextured (vertex colour only) triangles.
    virtual void drawTriangles(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendFunc blend, uint32_t equation) = 0;
    // Ends the frame. An offscreen backend has finished drawing it (not only
    // queued it) when this returns, so frames never pile up in a driver.
    virtual void endFrame() = 0;
    // Reads the finished frame back; false when the backend keeps no pixels.
    virtual bool readPixels(Image& out) = 0;
    // The graphics context the backend drew into is gone and the one current
    // now is new (a phone app back from the background): the backend forgets
    // the names of the lost context without freeing them, and every texture
    // handle handed out so far is dead, so textures upload again from their
    // pixels on their next use. Backends without a graphics context ignore it.
    virtual void contextRecreated() {}

protected:
    // Ends the life of every handle handed out so far (isAlive turns false
    // for the old serial): each texture takes a new handle on its next use.
    void renewSerial();

private:
    uint64_t _serial;
};

}  // namespace engine
