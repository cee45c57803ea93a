// Direct SDL drawing for the benchmarks' baseline.
#include <SDL.h>

#include "engine/backends/DirectDraw.h"
#include "engine/backends/SdlRenderBackend.h"

namespace engine::direct {

// Draws a quad, or waits for drawing to end, directly on the SDL renderer found by casting the
// backend; neither function binds a render target, so both use the current one, such as the frame
// picture between beginFrame and endFrame.
bool drawQuad(RenderBackend& backend, RenderBackend::TextureHandle texture, const Vertex (&corners)[4]) {
    auto* sdl = dynamic_cast<SdlRenderBackend*>(&backend);
    if (!sdl) return false;
    auto* sdlTexture = static_cast<SDL_Texture*>(texture);
    if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        vertices[i] = SDL_Vertex{sdl->toSdl(v.position), SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                 SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
    // Two triangles, 0-1-2 and 2-1-3, share the edge from bottom right to top left.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    return SDL_RenderGeometry(sdl->renderer(), sdlTexture, vertices, 4, kQuadIndices, 6) == 0;
}

bool finish(RenderBackend& backend) {
    auto* sdl = dynamic_cast<SdlRenderBackend*>(&backend);
    if (!sdl) return false;
    // The value is thrown away: the read makes SDL run its queued draws first.
    uint8_t pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    return SDL_RenderReadPixels(sdl->renderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4) == 0;
}

}  // namespace engine::direct
