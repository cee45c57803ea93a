// The desktop window: an SDL window with its drawing backend, and its events.
#include <SDL.h>

#include "engine/backends/RenderBackends.h"
#include "engine/backends/SdlRenderBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Turns SDL's event queue into DesktopEvents for one window, and holds the backend that draws into
// it until the caller takes it. `open` creates the backend first, since the backend brings the SDL
// window with it, and wraps it in this class. From then on `pollEvent` pulls events and
// `translate` keeps those that matter here, matching window and mouse events by the stored window
// id, so polling goes on working after `takeBackend` has emptied `_backend`.
class SdlDesktopWindow final : public DesktopWindow {
public:
    SdlDesktopWindow(std::unique_ptr<SdlRenderBackend> backend)
        : _windowId(SDL_GetWindowID(backend->window())), _backend(std::move(backend)) {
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

    // Declared before `_backend` because members are initialised in this order: the constructor
    // must read the id from `backend` before moving it away.
    Uint32 _windowId;
    std::unique_ptr<SdlRenderBackend> _backend;
    bool _pressed = false;
};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, int width, int height) {
    auto backend = SdlRenderBackend::create(SdlRenderBackend::Kind::Window, title.c_str(), width, height);
    if (!backend) {
        logWarning("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
        return nullptr;
    }
    return std::make_unique<SdlDesktopWindow>(std::move(backend));
}

}  // namespace engine
