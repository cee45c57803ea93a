// Drawing straight through SDL, past the scene graph and the render queue:
// the baseline the engine's drawing is measured against (bench/DrawBench.cpp).
#pragma once

#include "engine/core/RenderBackend.h"

namespace engine::direct {

// Draws one quad (corners bottom-left, bottom-right, top-left, top-right in
// output pixels, y up) with one SDL_RenderGeometry call and SDL's normal
// alpha blending, onto the frame `backend` is drawing. False when `backend`
// is not an SDL backend.
bool drawQuad(RenderBackend& backend, RenderBackend::TextureHandle texture, const Vertex (&corners)[4]);

// Waits until every draw so far is done, by reading one pixel back.
bool finish(RenderBackend& backend);

}  // namespace engine::direct
