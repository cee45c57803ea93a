// Drawing into the host's GL context: on a phone the host's renderer owns the
// surface and its GL ES 2 context, and calls nativeInit, every nativeRender
// and nativeEnd on its GL thread with that context current.
#pragma once

namespace host {

// At launch: when a GL context is current, the director draws into it through
// the GL ES 2 backend. A backend that a desktop host installed itself stays.
void drawIntoCurrentContext(int width, int height);
// nativeInit while the battle runs: the host's renderer calls it when it has
// made a new context (its first was lost in the background), so the backend
// forgets the lost context's names and textures upload again from their
// pixels before they are drawn.
void adoptRecreatedContext();
// nativeEnd: the GL ES 2 backend frees its names while the host's context is
// still current, so that none outlives the battle.
void stopDrawingIntoContext();

}  // namespace host
