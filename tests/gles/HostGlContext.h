// A GL ES 2 context on an EGL pbuffer that a test makes current before it
// calls nativeInit, as a phone host's renderer makes its own context.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/EglPbufferContext.h"
#include "engine/core/Image.h"

namespace gles_test {

class HostGlContext {
public:
    // Makes the context and its width x height pbuffer; current at once when made.
    HostGlContext(int width, int height);
    // Destroying it destroys context and pbuffer, as a phone does with an app in the background.

    // Empty when the context is made; else what failed.
    const std::string& error() const { return _error; }
    // The pbuffer's pixels by glReadPixels, rows from the top.
    engine::Image readPixels() const;

private:
    std::unique_ptr<engine::EglPbufferContext> _context;
    int _width, _height;
    std::string _error;
};

}  // namespace gles_test
