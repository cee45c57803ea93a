#include "host/HostContextDrawing.h"

#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"

namespace host {

namespace {
bool drawsThroughGles(const engine::Director& director) {
    return director.getRenderBackend() && engine::isGlesBackend(*director.getRenderBackend());
}
}  // namespace

void drawIntoCurrentContext(int width, int height) {
    auto* director = engine::Director::getInstance();
    if (director->getRenderBackend() && !drawsThroughGles(*director)) return;
    if (!engine::isGlContextCurrent()) return;
    // The old backend goes first, so that it frees its names before new ones are made.
    director->setRenderBackend(nullptr);
    director->setRenderBackend(engine::createGlesBackend(width, height));
}

void adoptRecreatedContext() {
    auto* director = engine::Director::getInstance();
    if (engine::isGlContextCurrent() && drawsThroughGles(*director)) director->getRenderBackend()->contextRecreated();
}

void stopDrawingIntoContext() {
    auto* director = engine::Director::getInstance();
    // Inside a frame the backend is still drawing; the next launch replaces it.
    if (drawsThroughGles(*director) && !director->isInFrame()) director->setRenderBackend(nullptr);
}

}  // namespace host
