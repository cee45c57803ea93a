// The drawing benchmarks' GL ES 2 context, made as a phone host's renderer
// makes its own: an EGL pbuffer, drawn by Mesa's software rasteriser.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <malloc.h>

#include <cstring>

namespace bench {

// glibc keeps this much free memory at the top of its heap (see below).
constexpr int kKeptHeapTop = 256 << 20;

// A GL ES 2 context on a width x height pbuffer, current while it lives;
// Mesa's software rasteriser on EGL's surfaceless platform where it has one.
class PbufferContext {
public:
    PbufferContext(int width, int height) {
        // The rasteriser allocates and frees memory for every draw call.
        // Whether glibc then returns the heap's top to the system, only to
        // fault it in again at the next draw, depends on where that top lies,
        // and it made one of two identical streams of GL calls twice as slow:
        // a fixed trim threshold measures both with the heap kept.
        mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
            _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY) _display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr)) return;
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        if (!eglChooseConfig(_display, configAttributes, &config, 1, &configs) || configs < 1) return;
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        _surface = eglCreatePbufferSurface(_display, config, surfaceAttributes);
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
        _current = _surface != EGL_NO_SURFACE && _context != EGL_NO_CONTEXT &&
                   eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
    }
    // The display stays initialised: EGL hands the same one to SDL's offscreen driver.
    ~PbufferContext() {
        if (_display == EGL_NO_DISPLAY) return;
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
        if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
    }
    PbufferContext(const PbufferContext&) = delete;
    PbufferContext& operator=(const PbufferContext&) = delete;
    bool isCurrent() const { return _current; }

private:
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLSurface _surface = EGL_NO_SURFACE;
    EGLContext _context = EGL_NO_CONTEXT;
    bool _current = false;
};

}  // namespace bench
