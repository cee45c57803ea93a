/*
 * Makes GL ES 2 contexts that draw into offscreen pbuffers and builds render backends on them.
 * Every context shares one process-wide display; its surface and context are its own and end with
 * it. Creation goes from display to configuration, surface and context, and yields an object only
 * once the context is current; a failure on the way gives null. The finished context is handed to
 * GlesRenderBackend, which owns it from then on, and the general offscreen factory turns to the
 * software backend when that path fails.
 */
#include "engine/backends/EglPbufferContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>
#include <string>

#include "engine/backends/RenderBackends.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Made once and never terminated: EGL hands the same display to every user of
// the platform in the process (a host's context, SDL's offscreen driver), and
// terminating it would end their contexts too.
EGLDisplay sharedDisplay() {
    // Runs on the first call only; a failure is remembered as well, and later calls do not try
    // again.
    static EGLDisplay display = [] {
        // Asked without a display, EGL lists its client extensions, or answers null where it does
        // not support the question.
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

std::unique_ptr<EglPbufferContext> EglPbufferContext::create(int width, int height) {
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY || width <= 0 || height <= 0) return nullptr;
    // The sizes are minimums: a configuration with deeper channels may be chosen.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no match, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) return nullptr;
    std::unique_ptr<EglPbufferContext> context(new EglPbufferContext(width, height));
    // From here on an early return lets the destructor release whatever has been made.
    context->_display = display;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    context->_surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (context->_surface == EGL_NO_SURFACE) return nullptr;
    // Sets the API for this thread, which eglCreateContext reads, so it must come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context->_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context->_context == EGL_NO_CONTEXT || !context->makeCurrent()) return nullptr;
    return context;
}

EglPbufferContext::~EglPbufferContext() {
    if (_context != EGL_NO_CONTEXT) {
        // A context that is still current would only be marked for destruction, so it is released
        // first.
        if (eglGetCurrentContext() == _context)
            eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
    if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
}

bool EglPbufferContext::makeCurrent() {
    if (eglGetCurrentContext() == _context) return true;
    return eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

void EglPbufferContext::present() { glFinish(); }

std::unique_ptr<RenderBackend> createPbufferBackend(int width, int height) {
    auto context = EglPbufferContext::create(width, height);
    if (!context) {
        logWarning("no GL ES 2 pbuffer of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
        return nullptr;
    }
    return GlesRenderBackend::createOwning(std::move(context));
}

std::unique_ptr<RenderBackend> createOffscreenBackend(int width, int height) {
    if (auto backend = createPbufferBackend(width, height)) return backend;
    return createSoftwareOffscreenBackend(width, height);
}

}  // namespace engine
