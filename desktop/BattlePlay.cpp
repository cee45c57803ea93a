/*
 * Runs a script's first battle against a live window, one pass of the loop per frame: window
 * events become touches, the recorder notes them, the session runs the frame, and the thread
 * sleeps until the next one is due. The window's backend is lent to the director for the length of
 * the session. A recording is collected while the session is still open but written only after the
 * backend has been taken out again.
 */
#include "desktop/BattlePlay.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/SessionRecorder.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace desktop {

namespace {

// Turns the window's events into touches in surface pixels. While a session
// is recorded the surface keeps the script's size whatever the window's (the
// picture is stretched to fit), so that the touches recorded mean the same
// when the recording is replayed at that size.
class WindowInput {
public:
    // The window is taken to have the surface's size until the first Resized event, so touches map
    // one to one at the start.
    WindowInput(SurfaceSize surface, bool keepSurface)
        : _surface(surface), _window{float(surface.width), float(surface.height)}, _keepSurface(keepSurface) {}

    // Takes the pending events; false once the window closes.
    bool take(engine::DesktopWindow& window, std::vector<Touch>& touches) {
        engine::DesktopEvent event;
        while (window.pollEvent(event)) {
            switch (event.type) {
            // Touches gathered before the Quit are never played, since the caller's loop stops on
            // false.
            case engine::DesktopEvent::Type::Quit: return false;
            case engine::DesktopEvent::Type::Resized: resize(event.width, event.height); break;
            case engine::DesktopEvent::Type::TouchBegan: touches.push_back(touch(Touch::Phase::Began, event)); break;
            case engine::DesktopEvent::Type::TouchMoved: touches.push_back(touch(Touch::Phase::Moved, event)); break;
            case engine::DesktopEvent::Type::TouchEnded: touches.push_back(touch(Touch::Phase::Ended, event)); break;
            }
        }
        return true;
    }

private:
    void resize(int width, int height) {
        // Besides being no usable frame size, a zero here would become the divisor in touch().
        if (width <= 0 || height <= 0) return;
        if (!_keepSurface) {
            engine::GLView::sharedOpenGLView()->setFrameSize(float(width), float(height));
            return;
        }
        _window = {float(width), float(height)};
    }

    // With the surface kept at 640 wide and the window stretched to 1280, an event at x 300
    // becomes 300 * 640 / 1280 = 150. When the surface follows the window, the event's coordinates
    // pass through unchanged.
    Touch touch(Touch::Phase phase, const engine::DesktopEvent& event) const {
        if (!_keepSurface) return {phase, event.touchId, event.x, event.y};
        return {phase, event.touchId, float(double(event.x) * _surface.width / _window.width),
                float(double(event.y) * _surface.height / _window.height)};
    }

    SurfaceSize _surface;
    engine::Size _window;
    bool _keepSurface;
};

}  // namespace

int playBattle(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const bool recording = !line.recordFile.empty();
    if (recording) checkRecordFile(line.recordFile, line.script);
    HostScript read = readHostScriptFile(line.script);
    const HostScript script = recording ? withFixedFrameStep(read, kRunFrameStep) : std::move(read);
    SurfaceSize surface = scriptSurface(script, line.script);
    std::unique_ptr<engine::DesktopWindow> window =
        engine::DesktopWindow::open("battle - " + line.script, surface.width, surface.height);
    if (!window) {
        err << "battle: cannot open a window (battle run draws without one)\n";
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(window->takeBackend());
    std::optional<HostScript> recorded;
    int frames = 0;
    int replayFrames = 0;
    {
        BattleSession session(script, out);
        std::optional<SessionRecorder> recorder;
        if (recording) recorder.emplace(script);
        session.start(std::nullopt);
        WindowInput input(surface, recording);
        auto nextFrame = std::chrono::steady_clock::now();
        std::vector<Touch> touches;
        while (!session.ended() && input.take(*window, touches)) {
            if (recorder) recorder->touchesBeforeFrame(session.frame(), touches);
            // Set before the frame runs, so it also counts a last frame that the battle's end cuts
            // short before rendering, which session.frame() leaves out.
            replayFrames = session.frame() + 1;
            session.runFrame(touches);
            touches.clear();
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            auto now = std::chrono::steady_clock::now();
            // A late frame moves the schedule to now instead of leaving a debt: after a 50 ms
            // frame at a 16 ms interval, the next ones keep their normal pace rather than rushing
            // to catch up.
            if (nextFrame < now) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        }
        // Has to come before finish(), which makes ended() true even when the player merely closed
        // the window.
        if (recorder) recorded = recorder->recording(session.frame(), session.ended());
        frames = session.frame();
        session.finish();
    }
    // The director lets go of the window's backend while the window still exists; the window
    // itself closes on return.
    director->setRenderBackend(nullptr);
    if (!recorded) return 0;
    return saveRecording(*recorded, line.recordFile, frames, replayFrames, err);
}

}  // namespace desktop
