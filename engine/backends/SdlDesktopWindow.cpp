// The desktop window: an SDL window drawn by the GL ES 2 backend on the
// window's own GL ES 2 context, or by SDL's software renderer where no such
// context can be made; and the window's events.
#include <SDL.h>

#include "engine/backends/GlesRenderBackend.h"
#include "engine/backends/RenderBackends.h"
#include "engine/backends/SdlRenderBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Asks for GL ES 2 on EGL, before the GL library loads and a window is made:
// on X11, SDL would otherwise make GLX contexts, which EGL does not see.
void requestGlEs2OnEgl() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
}

// Once loaded, SDL video and the GL driver stay loaded for the process:
// reloading the driver for every window is slow, the GL drivers leave memory
// behind each time they are unloaded, and unloading it terminates the EGL
// display that other contexts of the process may share.
bool keepGlVideoLoaded() {
    static bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return loaded;
}

// A shown, resizable window with a GL ES 2 context on EGL, where the GL ES 2
// backend finds the context and surface it asks EGL about.
class SdlWindowContext final : public GlesContext {
public:
    // Null when SDL cannot make such a window and context.
    static std::unique_ptr<SdlWindowContext> open(const std::string& title, int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        std::unique_ptr<SdlWindowContext> context(new SdlWindowContext());
        requestGlEs2OnEgl();
        if (!keepGlVideoLoaded()) return nullptr;
        context->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                            height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
        if (!context->_window) return nullptr;
        context->_context = SDL_GL_CreateContext(context->_window);
        if (!context->_context || !context->makeCurrent() || !isGlContextCurrent()) return nullptr;
        // battle play paces its frames itself.
        SDL_GL_SetSwapInterval(0);
        return context;
    }
    ~SdlWindowContext() override {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlWindowContext(const SdlWindowContext&) = delete;
    SdlWindowContext& operator=(const SdlWindowContext&) = delete;

    bool makeCurrent() override {
        return SDL_GL_GetCurrentContext() == _context || SDL_GL_MakeCurrent(_window, _context) == 0;
    }
    Size size() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return Size(float(w), float(h));
    }
    void present() override { SDL_GL_SwapWindow(_window); }
    SDL_Window* window() const { return _window; }

private:
    SdlWindowContext() = default;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

class SdlDesktopWindow final : public DesktopWindow {
public:
    SdlDesktopWindow(SDL_Window* window, std::unique_ptr<RenderBackend> backend)
        : _windowId(SDL_GetWindowID(window)), _backend(std::move(backend)) {
        // Keeps the event queue running after the backend has been handed out.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    ~SdlDesktopWindow() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    std::unique_ptr<RenderBackend> takeBackend() override { return std::move(_backend); }

    // Events that `translate` rejects are dropped and the loop goes on, so false means that the
    // queue is empty, not that the next event was of no interest.
    bool pollEvent(DesktopEvent& event) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (translate(e, event)) return true;
        return false;
    }

private:
    // Leaves `out` untouched when it returns false.
    bool translate(const SDL_Event& e, DesktopEvent& out) {
        switch (e.type) {
            case SDL_QUIT:
                out = DesktopEvent{DesktopEvent::Type::Quit};
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != _windowId) return false;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out = DesktopEvent{DesktopEvent::Type::Quit};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out = DesktopEvent{DesktopEvent::Type::Resized};
                    out.width = e.window.data1;
                    out.height = e.window.data2;
                    return true;
                }
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.windowID != _windowId || e.button.button != SDL_BUTTON_LEFT) return false;
                // Remembered so that motion counts as TouchMoved between press and release; a
                // plain hover gives no event.
                _pressed = e.type == SDL_MOUSEBUTTONDOWN;
                out = DesktopEvent{_pressed ? DesktopEvent::Type::TouchBegan : DesktopEvent::Type::TouchEnded};
                out.x = float(e.button.x);
                out.y = float(e.button.y);
                return true;
            case SDL_MOUSEMOTION:
                // A finger only moves while it is down.
                if (e.motion.windowID != _windowId || !_pressed) return false;
                out = DesktopEvent{DesktopEvent::Type::TouchMoved};
                out.x = float(e.motion.x);
                out.y = float(e.motion.y);
                return true;
            default:
                return false;
        }
    }

    Uint32 _windowId;
    std::unique_ptr<RenderBackend> _backend;
    bool _pressed = false;
};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height) {
    if (auto context = SdlWindowContext::open(title, width, height)) {
        SDL_Window* window = context->window();
        if (auto backend = GlesRenderBackend::createOwning(std::move(context)))
            return std::make_unique<SdlDesktopWindow>(window, std::move(backend));
    }
    logWarning(std::string("no GL ES 2 context for a window (") + SDL_GetError() +
               "): SDL's software renderer draws it");
    auto backend = SdlRenderBackend::create(SdlRenderBackend::Kind::Window, title.c_str(), width, height);
    if (!backend) {
        logWarning("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
        return nullptr;
    }
    SDL_Window* window = backend->window();
    return std::make_unique<SdlDesktopWindow>(window, std::move(backend));
}

}  // namespace engine
