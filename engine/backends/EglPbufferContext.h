// A GL ES 2 context on an EGL pbuffer, for offscreen pictures without a
// window: Mesa's software rasteriser on EGL's surfaceless platform where
// there is one, else the default display. The offscreen backend, the tests
// and the benchmarks make their pbuffers with it; game code never includes it.
#pragma once

#include <memory>

#include "engine/backends/GlesRenderBackend.h"

namespace engine {

class EglPbufferContext final : public GlesContext {
public:
    // Null when EGL has no GL ES 2 pbuffer of that size; current when made.
    static std::unique_ptr<EglPbufferContext> create(int width, int height);
    ~EglPbufferContext() override;
    EglPbufferContext(const EglPbufferContext&) = delete;
    EglPbufferContext& operator=(const EglPbufferContext&) = delete;

    bool makeCurrent() override;
    Size size() const override { return Size(float(_width), float(_height)); }
    // Waits until the frame is drawn, so that frames never pile up in the driver.
    void present() override;

private:
    EglPbufferContext(int width, int height) : _width(width), _height(height) {}

    void* _display = nullptr;
    void* _surface = nullptr;
    void* _context = nullptr;
    int _width, _height;
};

// The GL ES 2 backend on a pbuffer of its own; null, with a warning, without GL ES 2.
std::unique_ptr<RenderBackend> createPbufferBackend(int width, int height);

}  // namespace engine
