/*
 * Runs a host script against a desktop window, paced by the director's animation interval. Each
 * turn of the loop drains the window's events into touches, hands them to the BattleSession for
 * one frame and sleeps until the next frame is due. The loop stops when the session has ended or
 * the window closes, and finish follows in both cases.
 */
#include "desktop/BattlePlay.h"

#include <chrono>
#include <memory>
#include <thread>

#include "desktop/BattleSession.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace desktop {

namespace {

// Turns the window's pending events into touches; false once the window closes.
bool takeWindowEvents(engine::DesktopWindow& window, std::vector<Touch>& touches) {
    engine::DesktopEvent event;
    while (window.pollEvent(event)) {
        switch (event.type) {
        // Touches collected before the quit are never played, because the caller's loop stops on
        // false.
        case engine::DesktopEvent::Type::Quit: return false;
        case engine::DesktopEvent::Type::Resized:
            engine::GLView::sharedOpenGLView()->setFrameSize(float(event.width), float(event.height));
            break;
        case engine::DesktopEvent::Type::TouchBegan:
            touches.push_back({Touch::Phase::Began, event.touchId, event.x, event.y});
            break;
        case engine::DesktopEvent::Type::TouchMoved:
            touches.push_back({Touch::Phase::Moved, event.touchId, event.x, event.y});
            break;
        case engine::DesktopEvent::Type::TouchEnded:
            touches.push_back({Touch::Phase::Ended, event.touchId, event.x, event.y});
            break;
        }
    }
    return true;
}

}  // namespace

int playBattle(const CommandLine& line, std::ostream& out, std::ostream& err) {
    HostScript script = readHostScriptFile(line.script);
    SurfaceSize surface = scriptSurface(script, line.script);
    std::unique_ptr<engine::DesktopWindow> window =
        engine::DesktopWindow::open("battle - " + line.script, surface.width, surface.height);
    if (!window) {
        err << "battle: cannot open a window (battle run draws without one)\n";
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(window->takeBackend());
    {
        BattleSession session(script, out);
        session.start(std::nullopt);
        auto nextFrame = std::chrono::steady_clock::now();
        std::vector<Touch> touches;
        while (!session.ended() && takeWindowEvents(*window, touches)) {
            session.runFrame(touches);
            touches.clear();
            // The due time advances from the previous due time, not from the present, so small
            // oversleeps do not add up.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            auto now = std::chrono::steady_clock::now();
            // After a late frame the schedule restarts from now: with a 16 ms interval and a 50 ms
            // frame, the 34 ms owed are dropped instead of being made up by a rush of frames.
            if (nextFrame < now) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        }
        session.finish();
    }
    // The backend came from the window, so the director lets go of it while the window still
    // exists and after the session is destroyed.
    director->setRenderBackend(nullptr);
    return 0;
}

}  // namespace desktop
