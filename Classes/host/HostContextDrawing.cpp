#include "host/HostContextDrawing.h"

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"

namespace host {

namespace {
bool drawsIntoHostContext(const engine::Director& director) {
    return director.getRenderBackend() && engine::drawsIntoHostContext(*director.getRenderBackend());
}
}  // namespace

void drawIntoCurrentContext(int width, int height) {
    auto* director = engine::Director::getInstance();
    if (director->getRenderBackend() && !drawsIntoHostContext(*director)) return;
    if (!engine::isGlContextCurrent()) return;
    // The old backend goes first, so that it frees its names before new ones are made.
    director->setRenderBackend(nullptr);
    director->setRenderBackend(engine::createGlesBackend(width, height));
}

void adoptRecreatedContext() {
    auto* director = engine::Director::getInstance();
    if (engine::isGlContextCurrent() && drawsIntoHostContext(*director)) director->getRenderBackend()->contextRecreated();
}

void stopDrawingIntoContext() {
    auto* director = engine::Director::getInstance();
    // Inside a frame the backend is still drawing; the next launch replaces it.
    if (drawsIntoHostContext(*director) && !director->isInFrame()) director->setRenderBackend(nullptr);
}

}  // namespace host
