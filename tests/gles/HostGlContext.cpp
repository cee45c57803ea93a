#include "gles/HostGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace gles_test {

namespace {

// The display is made once and never terminated: EGL hands the same display
// to every user of the platform in the process (SDL's offscreen driver too).
EGLDisplay sharedDisplay() {
    static EGLDisplay display = [] {
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        EGLDisplay d = EGL_NO_DISPLAY;
        if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
            d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d != EGL_NO_DISPLAY && !eglInitialize(d, nullptr, nullptr)) d = EGL_NO_DISPLAY;
        return d;
    }();
    return display;
}

}  // namespace

HostGlContext::HostGlContext(int width, int height) : _width(width), _height(height) {
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) {
        _error = "no EGL display";
        return;
    }
    _display = display;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        _error = "no RGBA8 pbuffer config for GL ES 2";
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    _surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (_surface == EGL_NO_SURFACE || _context == EGL_NO_CONTEXT) {
        _error = "cannot make a GL ES 2 context on a pbuffer";
        return;
    }
    if (!makeCurrent()) _error = "cannot make the context current";
}

HostGlContext::~HostGlContext() {
    if (!_display) return;
    if (eglGetCurrentContext() == _context) release();
    if (_context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
    if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
}

bool HostGlContext::makeCurrent() {
    return _display && eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

void HostGlContext::release() {
    if (_display) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

engine::Image HostGlContext::readPixels() const {
    engine::Image picture;
    picture.width = _width;
    picture.height = _height;
    size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::string rows(rowBytes * static_cast<size_t>(_height), '\0');
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    picture.pixels.resize(rows.size());
    for (int y = 0; y < _height; ++y)
        std::memcpy(&picture.pixels[rowBytes * static_cast<size_t>(y)],
                    &rows[rowBytes * static_cast<size_t>(_height - 1 - y)], rowBytes);
    return picture;
}

}  // namespace gles_test
