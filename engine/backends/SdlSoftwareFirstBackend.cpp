// Offscreen pictures drawn by SDL's software renderer, or by the GL ES 2
// backend on a pbuffer for the frames whose blending the software one cannot
// draw.
//
// The GL driver costs about 90 MiB of memory once loaded (most of it the
// shader compiler), several times what a headless battle needs otherwise, so
// it is started only for the first frame that needs it. Each frame is
// recorded and then drawn by one renderer, chosen from that frame's own
// draws alone: the picture of a frame does not depend on which frames were
// drawn before it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/EglPbufferContext.h"
#include "engine/backends/RenderBackends.h"
#include "engine/backends/SdlRenderBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Records a frame's draws between `beginFrame` and `endFrame`, then replays them all on one
// renderer. Textures are kept as plain pixels and uploaded to a renderer only when a frame drawn
// there uses them.
class SoftwareFirstBackend final : public RenderBackend {
public:
    SoftwareFirstBackend(std::unique_ptr<SdlRenderBackend> software, int width, int height)
        : _software(std::move(software)), _width(width), _height(height) {}

    ~SoftwareFirstBackend() override {
        // Runs while both renderers are still alive, since members are destroyed only after this
        // body.
        for (const auto& [handle, texture] : _textures) release(*texture);
    }

    TextureHandle createTexture(int width, int height, const uint8_t* rgba) override {
        if (width <= 0 || height <= 0 || !rgba) return nullptr;
        auto texture = std::make_unique<Texture>();
        texture->width = width;
        texture->height = height;
        // The pixels are copied because the upload comes later, perhaps to both renderers, when
        // the caller's buffer may be gone.
        texture->rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        // The handle is the address of the heap object, which stays the same when its owner moves
        // into the map. It is unrelated to the handles the renderers return.
        TextureHandle handle = texture.get();
        _textures.emplace(handle, std::move(texture));
        return handle;
    }

    void destroyTexture(TextureHandle handle) override {
        auto found = _textures.find(handle);
        if (found == _textures.end()) return;
        release(*found->second);
        _textures.erase(found);
    }

    Size getOutputSize() const override { return Size(float(_width), float(_height)); }

    void beginFrame(Color4B clear) override {
        _clear = clear;
        // Clearing keeps the vectors' memory, so frames of similar size soon stop allocating.
        _draws.clear();
        _vertices.clear();
        _indices.clear();
    }

    void drawTriangles(TextureHandle handle, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend, uint32_t equation) override {
        Texture* texture = nullptr;
        if (handle) {
            auto found = _textures.find(handle);
            if (found == _textures.end()) return;
            texture = found->second.get();
        }
        // Stores offsets, not pointers, because the vectors may move as they grow. After a first
        // draw of 4 vertices and 6 indices, the second starts at 4 and 6. Its index values still
        // count from its own first vertex, as the replay passes that vertex as the start.
        _draws.push_back(Draw{texture, blend, equation, _vertices.size(), vertexCount, _indices.size(), indexCount});
        _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
        _indices.insert(_indices.end(), indices, indices + indexCount);
    }

    void endFrame() override {
        RenderBackend& renderer = rendererForFrame();
        renderer.beginFrame(_clear);
        for (const Draw& draw : _draws) {
            TextureHandle texture = draw.texture ? handleIn(renderer, *draw.texture) : nullptr;
            // A failed upload skips the draw; passing null on would draw the shape untextured in
            // plain colour.
            if (draw.texture && !texture) continue;
            renderer.drawTriangles(texture, &_vertices[draw.firstVertex], draw.vertexCount, &_indices[draw.firstIndex],
                                   draw.indexCount, draw.blend, draw.equation);
        }
        renderer.endFrame();
        // The picture lives in the renderer that drew it, so `readPixels` must ask that one.
        _drewLast = &renderer;
    }

    // False before the first finished frame, with `out` untouched.
    bool readPixels(Image& out) override { return _drewLast && _drewLast->readPixels(out); }

private:
    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        // One handle per renderer, each null until the texture is first used there.
        TextureHandle software = nullptr;
        TextureHandle gl = nullptr;
    };
    struct Draw {
        // Not owned: it points at an entry of `_textures` and is followed when `endFrame` replays
        // the draw. Null means an untextured draw.
        Texture* texture;
        BlendFunc blend;
        uint32_t equation;
        size_t firstVertex;
        int vertexCount;
        size_t firstIndex;
        int indexCount;
    };

    // A single draw that the software renderer cannot blend exactly moves the whole frame to GL,
    // because the two renderers have separate pictures. An empty frame stays with software.
    RenderBackend& rendererForFrame() {
        for (const Draw& draw : _draws)
            if (!SdlRenderBackend::softwareBlendsExactly(draw.blend, draw.equation)) return glOrSoftware();
        return *_software;
    }

    // Starts GL at most once. A failure is remembered, so later frames go straight to the software
    // renderer without another attempt or warning.
    RenderBackend& glOrSoftware() {
        if (!_gl && !_glFailed) {
            _gl = createPbufferBackend(_width, _height);
            _glFailed = !_gl;
            if (_glFailed) logWarning("no GL ES 2: blends the software renderer lacks are drawn approximately");
        }
        return _gl ? *_gl : *_software;
    }

    TextureHandle handleIn(RenderBackend& renderer, Texture& texture) {
        // A reference, so that the upload below is stored in the texture and reused by later
        // draws. If it fails the field stays null, and the next draw with this texture tries
        // again.
        TextureHandle& handle = &renderer == _software.get() ? texture.software : texture.gl;
        if (!handle) handle = renderer.createTexture(texture.width, texture.height, texture.rgba.data());
        return handle;
    }

    // Each copy must be destroyed by the renderer that made it.
    void release(Texture& texture) {
        if (texture.software) _software->destroyTexture(texture.software);
        if (texture.gl && _gl) _gl->destroyTexture(texture.gl);
    }

    std::unique_ptr<SdlRenderBackend> _software;
    std::unique_ptr<RenderBackend> _gl;
    bool _glFailed = false;
    // Not owned: either `_software` or `_gl`, which are both kept until this object goes. Null
    // until a frame has been finished.
    RenderBackend* _drewLast = nullptr;
    int _width, _height;
    std::unordered_map<TextureHandle, std::unique_ptr<Texture>> _textures;
    Color4B _clear;
    std::vector<Draw> _draws;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace

std::unique_ptr<RenderBackend> createSoftwareFirstOffscreenBackend(int width, int height) {
    auto software = SdlRenderBackend::create(SdlRenderBackend::Kind::Software, "battle", width, height);
    // Software is required even when GL could start, since it is both the first choice and the
    // fallback.
    if (!software) return nullptr;
    return std::make_unique<SoftwareFirstBackend>(std::move(software), width, height);
}

}  // namespace engine
