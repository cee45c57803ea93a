/*
 * Batches triangles: drawTriangles moves vertices to output pixels and appends them to shared
 * buffers, and flush sends those buffers to the backend as one call. A draw that cannot join the
 * pending batch flushes it first, which keeps submission order. begin, end and the destructor
 * flush too, so a backend has to outlive any batch still pending for it.
 */
#include "engine/core/RenderQueue.h"

#include "engine/core/Texture2D.h"

namespace engine {

RenderQueue::RenderQueue(RenderBackend& backend, const AffineTransform& designToSurface) {
    begin(backend, designToSurface);
}

RenderQueue::~RenderQueue() { flush(); }

void RenderQueue::begin(RenderBackend& backend, const AffineTransform& designToSurface) {
    // The pending batch belongs to the previous backend, so it goes out before the pointer
    // changes. The count is zeroed afterwards and leaves that call out.
    flush();
    _backend = &backend;
    _designToSurface = designToSurface;
    _backendCalls = 0;
}

void RenderQueue::end() {
    flush();
    _backend = nullptr;
}

void RenderQueue::drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Vec2 (&texCoords)[4], Color4B color,
                           BlendFunc blend, uint32_t equation) {
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = Vertex{corners[i], texCoords[i], color};
    // Corners are bottom-left, bottom-right, top-left, top-right.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, vertices, 4, kQuadIndices, 6, blend, equation);
}

void RenderQueue::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendFunc blend, uint32_t equation) {
    if (!_backend || vertexCount <= 0 || indexCount <= 0 || indexCount % 3 != 0) return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    // A picture the backend refused is not drawn (it would show as a plain quad).
    if (texture && !texture->handleFor(*_backend)) return;
    bool mergeable = !_vertices.empty() && _texture == texture && _blend == blend && equation == gl::FUNC_ADD &&
                     _equation == gl::FUNC_ADD;
    if (!mergeable) {
        flush();
        _texture = RefPtr<Texture2D>(texture);
        _blend = blend;
        _equation = equation;
    }
    // Indices are relative to their own draw, so they are shifted past the vertices already
    // queued: a second merged quad gets base 4, and its 0, 1, 2, 2, 1, 3 become 4, 5, 6, 6, 5, 7.
    int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.position = _designToSurface.apply(v.position);
        _vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void RenderQueue::flush() {
    if (_backend && !_vertices.empty() && !_indices.empty()) {
        RenderBackend::TextureHandle handle = _texture ? _texture->handleFor(*_backend) : nullptr;
        _backend->drawTriangles(handle, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                                static_cast<int>(_indices.size()), _blend, _equation);
        ++_backendCalls;
    }
    _vertices.clear();
    _indices.clear();
    // The texture is let go only after the backend call has used its handle.
    _texture.reset();
}

}  // namespace engine
