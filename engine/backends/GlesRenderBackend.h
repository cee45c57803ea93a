// The drawing backend on OpenGL ES 2.0: into the context that is current on
// the calling thread (the host's, on a phone), or into a context handed to it
// (a desktop window's, an offscreen pbuffer's). It opens no window and makes
// no context itself. Only files in engine/backends/ include this header.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RenderBackend.h"

namespace engine {

// A GL ES 2 context a backend owns: made current before the backend calls GL,
// presented at the end of every frame, destroyed after the backend has freed
// its objects in it.
class GlesContext {
public:
    virtual ~GlesContext() = default;
    // False when the context cannot be made current on the calling thread.
    virtual bool makeCurrent() = 0;
    // The drawing surface's size in pixels.
    virtual Size size() const = 0;
    // Shows the frame just drawn (a window), or waits until it is drawn (a pbuffer).
    virtual void present() = 0;
};

// A frame's draws are collected with their texture and blend state, and drawn
// when the frame ends (or its pixels are read): all vertices go to the driver
// in one buffer upload, and consecutive draws of one state share one draw
// call. Every GL state the drawing relies on is set again at each flush, so a
// host that draws its own things in the same context between frames is safe.
//
// Lost context: the backend remembers the context it was made in and, at the
// start of each frame, whether its program still exists there. When the
// context is another one (or contextRecreated says so), every texture handle
// it gave out dies and the textures upload again from their pixels as the
// frame first draws them; a draw with a dead handle is skipped, and a texture
// asked for outside a frame in a context not the backend's is refused (it
// uploads at the next frame). A new context may reuse the lost one's address
// and, once its owner has made objects in it, its program name: the sure
// signal is contextRecreated, which the host's nativeInit gives. A backend
// that owns its context makes it current itself and never adopts another.
class GlesRenderBackend final : public RenderBackend {
public:
    // Null, with a warning, when no GL ES 2 context is current or the shaders
    // do not build. `width` x `height` is the surface size used when the
    // current context has no surface whose size can be asked.
    static std::unique_ptr<GlesRenderBackend> create(int width, int height);
    // Draws into `context`, which the backend owns from now on. Null, with a
    // warning, when it cannot be made current or the shaders do not build.
    static std::unique_ptr<GlesRenderBackend> createOwning(std::unique_ptr<GlesContext> context);
    ~GlesRenderBackend() override;

    // Whether it draws into whatever context is current (the host's) rather
    // than one it owns.
    bool drawsIntoCurrentContext() const { return !_ownContext; }

    TextureHandle createTexture(int width, int height, const uint8_t* rgba) override;
    void destroyTexture(TextureHandle texture) override;
    Size getOutputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend, uint32_t equation) override;
    // Hands the frame's draws to the driver, then presents an owned context;
    // into the host's context it does not wait for them.
    void endFrame() override;
    bool readPixels(Image& out) override;
    void contextRecreated() override;

private:
    struct Texture {
        unsigned name = 0;
    };
    struct Draw {
        unsigned texture;
        BlendFunc blend;
        uint32_t equation;
        size_t firstIndex;
        size_t indexCount;
    };

    GlesRenderBackend(int width, int height) : _width(width), _height(height) {}
    static std::unique_ptr<GlesRenderBackend> start(std::unique_ptr<GlesRenderBackend> backend);
    // Makes an owned context current; false when that fails.
    bool useOwnContext() const;
    bool makeObjects();
    // Whether the context the backend draws into is current and still holds
    // the backend's objects.
    bool ownsCurrentContext() const;
    // The GL name of a texture handle this backend gave out; 0 for a handle
    // it does not know (one of a lost context).
    unsigned textureName(TextureHandle texture) const;
    // Forgets every name of a lost context and starts afresh in the current one.
    void adoptCurrentContext();
    void appendIndexed(unsigned texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend, uint32_t equation);
    void appendUnindexed(unsigned texture, const Vertex* vertices, const int* indices, int indexCount,
                         BlendFunc blend, uint32_t equation);
    void addDraw(unsigned texture, BlendFunc blend, uint32_t equation, size_t indexCount);
    void flush();
    void applyState(Size output);
    void deleteDeadTextures();

    int _width, _height;
    std::unique_ptr<GlesContext> _ownContext;  // outlives the names made in it
    void* _context = nullptr;  // the EGLContext the names belong to
    unsigned _program = 0;
    int _toClipLocation = -1;
    unsigned _buffers[2] = {0, 0};  // vertices, indices
    unsigned _white = 0;           // the texture of untextured draws
    int _maxTextureSide = 0;
    bool _frameDropped = false;    // no usable context at the frame's start
    std::unordered_map<TextureHandle, std::unique_ptr<Texture>> _textures;
    std::vector<unsigned> _deadNames;  // deleted once the draws using them are done
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Draw> _draws;
};

}  // namespace engine
