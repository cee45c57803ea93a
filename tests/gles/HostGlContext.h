// A GL ES 2 context on an EGL pbuffer, made the way a phone host's renderer
// makes its own before it calls nativeInit: Mesa's software rasteriser on
// EGL's surfaceless platform (or the default display where there is one).
#pragma once

#include <string>

#include "engine/core/Image.h"

namespace gles_test {

class HostGlContext {
public:
    // Makes the context and its width x height pbuffer; current at once when made.
    HostGlContext(int width, int height);
    // Destroys context and pbuffer, as a phone does with an app in the background.
    ~HostGlContext();
    HostGlContext(const HostGlContext&) = delete;
    HostGlContext& operator=(const HostGlContext&) = delete;

    // Empty when the context is made; else what failed.
    const std::string& error() const { return _error; }
    bool makeCurrent();
    // Leaves no context current on this thread.
    void release();
    // The pbuffer's pixels by glReadPixels, rows from the top.
    engine::Image readPixels() const;

private:
    void* _display = nullptr;
    void* _surface = nullptr;
    void* _context = nullptr;
    int _width, _height;
    std::string _error;
};

}  // namespace gles_test
