// Collects the draws of one frame and hands them to the backend in traversal order.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class Texture2D;

// Consecutive draws with the same texture, blend function and the add
// equation are merged into one backend call; a draw with another blend
// equation is always drawn by itself. One queue can serve frame after frame
// (`begin`), keeping its buffers, so a steady frame allocates nothing.
class RenderQueue {
public:
    // A queue that draws nothing until `begin`.
    RenderQueue() = default;
    // `designToSurface` maps world (design) points to output pixels.
    RenderQueue(RenderBackend& backend, const AffineTransform& designToSurface);
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // Flushes what is pending and starts drawing into `backend`.
    void begin(RenderBackend& backend, const AffineTransform& designToSurface);
    // Flushes and lets go of the backend: later draws are ignored until `begin`.
    void end();

    // A quad with corners bottom-left, bottom-right, top-left, top-right in
    // world space and texture coordinates in the same order.
    void drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Vec2 (&texCoords)[4], Color4B color,
                  BlendFunc blend, uint32_t equation = gl::FUNC_ADD);
    // Triangles in world space.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend, uint32_t equation = gl::FUNC_ADD);
    void flush();

    // Backend calls made since `begin` (or construction).
    size_t backendCalls() const { return _backendCalls; }

private:
    RenderBackend* _backend = nullptr;
    AffineTransform _designToSurface;
    // Kept alive until the draw reaches the backend.
    RefPtr<Texture2D> _texture;
    BlendFunc _blend;
    uint32_t _equation = gl::FUNC_ADD;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    size_t _backendCalls = 0;
};

}  // namespace engine
