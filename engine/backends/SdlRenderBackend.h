// The drawing backend on SDL2's software renderer (an offscreen picture, or a
// window where no GL ES 2 context can be made). Only files in
// engine/backends/ include this header.
#pragma once

#include <SDL.h>

#include <set>
#include <vector>

#include "engine/core/RenderBackend.h"

namespace engine {

// Every frame is drawn into a target picture (the renderer's surface, or a
// render-target texture of a window), which readPixels returns and which a
// window shows when the frame ends. Each draw is one SDL_RenderGeometry call
// with the nearest of SDL's fixed blend modes.
class SdlRenderBackend final : public RenderBackend {
public:
    enum class Kind { Window, Software };

    // Null, with a warning, when SDL cannot provide this kind of renderer.
    static std::unique_ptr<SdlRenderBackend> create(Kind kind, const char* title, int width, int height);
    ~SdlRenderBackend() override;

    TextureHandle createTexture(int width, int height, const uint8_t* rgba) override;
    void destroyTexture(TextureHandle texture) override;
    Size getOutputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend, uint32_t equation) override;
    void endFrame() override;
    bool readPixels(Image& out) override;

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    // Output pixel (y up) to SDL's coordinates (y down).
    SDL_FPoint toSdl(Vec2 p) const { return SDL_FPoint{p.x, float(_height) - p.y}; }
    // Whether the software renderer's fixed modes draw this blend exactly as
    // the GL ES 2 backend does.
    static bool softwareBlendsExactly(BlendFunc blend, uint32_t equation);

private:
    SdlRenderBackend() = default;
    bool openWindow(const char* title, int width, int height);
    bool makeTarget(int width, int height);
    void applyBlendMode(SDL_Texture* texture, BlendFunc blend);

    Kind _kind = Kind::Software;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // the software renderer's picture
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;   // a window's picture
    int _width = 0, _height = 0;
    std::set<SDL_Texture*> _textures;
    std::vector<SDL_Vertex> _sdlVertices;
};

}  // namespace engine
