/*
 * Drives the game frame by frame: mainLoop takes the time step, ticks the scheduler, switches
 * scenes and draws. Requests that would pull state from under a running frame are parked, a new
 * scene in _nextScene and a teardown in _purgePending, and mainLoop carries them out at fixed
 * points. The action manager gets its time through the scheduler, so a scheduler has to exist
 * before a manager is installed.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <cstdio>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/core/GLView.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextPictureCache.h"

namespace engine {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes created during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director() : _scheduler(new Scheduler()) {
    // A new object starts with a count of 1 and the RefPtr adds another; this release leaves the
    // RefPtr's reference as the owning one.
    _scheduler->release();
    installDefaultActionManager();
}

void Director::installDefaultActionManager() {
    auto* manager = new ActionManager();
    setActionManager(manager);
    // Drops the creation reference; _actionManager has taken its own by now.
    manager->release();
}

void Director::reinit() {
    purge();
    // The new scheduler comes before the new manager, whose update would otherwise be scheduled on
    // the old one. The render backend, frame-start handlers, drawing switch and fixed step are
    // left as they were.
    _scheduler = RefPtr<Scheduler>(new Scheduler());
    _scheduler->release();
    installDefaultActionManager();
    _paused = false;
    _nextDeltaTimeZero = true;
    _totalFrames = 0;
    _displayStats = false;
    _animationInterval = 1.0 / 60;
}

void Director::setOpenGLView(GLView* view) { _view = view; }

void Director::runWithScene(Scene* scene) {
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    // With no scene running there is nothing to tear down, so the first scene enters at once
    // instead of waiting for a frame.
    _nextScene = scene;
    setNextScene();
}

// Only records the request. A second call before the switch replaces the first, whose scene is
// then never entered; null cancels a pending change.
void Director::replaceScene(Scene* scene) { _nextScene = scene; }

void Director::setNextScene() {
    if (!_nextScene) return;
    // Keeps the outgoing scene alive past the reassignment of _runningScene, until this function
    // returns.
    RefPtr<Scene> previous = _runningScene;
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    _runningScene = _nextScene;
    // Cleared before onEnter, so that a replaceScene made from there survives and takes effect at
    // the next switch.
    _nextScene.reset();
    _runningScene->onEnter();
}

void Director::end() {
    if (_inFrame) {
        _purgePending = true;
        return;
    }
    purge();
}

void Director::purge() {
    _purgePending = false;
    _nextScene.reset();
    // The local reference keeps the scene alive through its own exit, while getRunningScene
    // already gives null. The scene leaves before schedules and actions are wiped, so its exit
    // code still finds both.
    if (RefPtr<Scene> scene = _runningScene) {
        _runningScene.reset();
        scene->onExit();
        scene->cleanup();
    }
    _touchDispatcher.removeAllHandlers();
    _statsLabel.reset();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    TextPictureCache::shared().clear();
    _view.reset();
    AutoreleasePool::current().drain();
}

void Director::pause() {
    if (_paused) return;
    _paused = true;
}

void Director::resume() {
    if (!_paused) return;
    _paused = false;
    // If no frames ran during the pause, the clock would report all of it as one step; a 30-second
    // break would arrive as a dt of 30.
    _nextDeltaTimeZero = true;
}

void Director::setActionManager(ActionManager* manager) {
    if (!manager) return;
    if (_actionManager) {
        // The old manager's callback holds a plain pointer, so it is unscheduled before the
        // assignment below can drop the last reference.
        _scheduler->unscheduleUpdate(_actionManager.get());
        manager->takeActionsFrom(*_actionManager);
    }
    _actionManager = manager;
    // The lambda takes no reference; _actionManager keeps the manager alive while it is scheduled.
    _scheduler->scheduleUpdate(manager, Scheduler::kPrioritySystem, false,
                               [manager](float dt) { manager->update(dt); });
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(640, 960); }

Vec2 Director::convertToGL(Vec2 surfacePoint) const {
    return _view ? _view->convertToDesign(surfacePoint) : surfacePoint;
}

void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = std::move(backend);
}

void Director::setFrameStartHandler(const std::string& key, std::function<void()> handler) {
    if (handler)
        _frameStartHandlers[key] = std::make_shared<std::function<void()>>(std::move(handler));
    else
        _frameStartHandlers.erase(key);
}

float Director::computeDeltaTime() {
    if (_fixedFrameStep > 0) {
        // A fixed step reads no clock; measuring starts afresh if the step is dropped.
        float dt = _nextDeltaTimeZero ? 0 : _fixedFrameStep;
        _nextDeltaTimeZero = false;
        _lastFrameSeconds = -1;
        return dt;
    }
    double now = monotonicSeconds();
    float dt;
    if (_nextDeltaTimeZero) {
        dt = 0;
        _nextDeltaTimeZero = false;
    } else {
        // A negative last time means no earlier measurement, giving 0. Otherwise, a frame at 12.50
        // s after one at 12.48 s gives 0.02.
        dt = _lastFrameSeconds < 0 ? 0.0f : static_cast<float>(now - _lastFrameSeconds);
        if (dt < 0) dt = 0;
    }
    _lastFrameSeconds = now;
    return dt;
}

void Director::mainLoop() {
    _inFrame = true;
    runFrameStartHandlers();
    _deltaTime = computeDeltaTime();
    if (!_paused) _scheduler->update(_deltaTime);
    // Switching after the tick and before drawing means a scene requested during the tick is
    // already the one drawn in this frame. This happens while paused too.
    setNextScene();
    drawScene();
    ++_totalFrames;
    _inFrame = false;
    // Runs once _inFrame is false and drawing is over, so nothing in the frame still uses the
    // scene or view being dropped.
    if (_purgePending) purge();
    AutoreleasePool::current().drain();
}

void Director::runFrameStartHandlers() {
    // Each handler is held for its run: one that replaces itself stays alive.
    _runningHandlers.clear();
    // Copying the pointers first lets handlers edit the map freely during the run. They run in key
    // order.
    for (const auto& [key, handler] : _frameStartHandlers) _runningHandlers.push_back(handler);
    for (const FrameStartHandler& handler : _runningHandlers) (*handler)();
    _runningHandlers.clear();
}

void Director::drawScene() {
    if (!_backend || !_drawingEnabled) return;
    Size out = _backend->getOutputSize();
    _backend->beginFrame(Color4B{0, 0, 0, 255});
    float scale = 1;
    Vec2 offset;
    if (_view) {
        Size frame = _view->getFrameSize();
        Rect viewport = _view->getViewPortRect();
        // The backend's surface may differ from the view's frame (an offscreen picture).
        float sx = frame.width > 0 ? out.width / frame.width : 1;
        float sy = frame.height > 0 ? out.height / frame.height : 1;
        // Rescales from the view's frame to the real surface: a frame 320 wide on an output 640
        // wide gives sx = 2, so a view scale of 0.5 becomes 1.
        scale = _view->getScale() * sx;
        offset = Vec2(viewport.origin.x * sx, viewport.origin.y * sy);
    }
    AffineTransform designToSurface{scale, 0, 0, scale, offset.x, offset.y};
    _queue.begin(*_backend, designToSurface);
    if (_runningScene) _runningScene->visit(_queue, AffineTransform::identity());
    if (_displayStats) drawStats();
    _queue.end();
    _backend->endFrame();
}

void Director::drawStats() {
    char text[64];
    std::snprintf(text, sizeof text, "%u\n%.3f", _totalFrames, static_cast<double>(_deltaTime));
    // The label is made once and kept between frames; it belongs to no scene, so it is visited by
    // hand below.
    if (!_statsLabel) _statsLabel = Label::create(text, "", 16);
    else _statsLabel->setString(text);
    _statsLabel->setAnchorPoint(Vec2(0, 0));
    _statsLabel->setPosition(Vec2(4, 4));
    _statsLabel->visit(_queue, AffineTransform::identity());
}

}  // namespace engine
