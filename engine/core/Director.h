// Runs the scene: frame timing, the scheduler tick, drawing and the release pool.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

class ActionManager;
class GLView;
class Label;
class Scene;
class Scheduler;

// One frame (`mainLoop`): the frame-start handlers run (HTTP completions),
// dt is computed (0 on the first frame after a resume, else the fixed frame
// step when one is set, else the measured time), the scheduler ticks unless
// paused, a pending scene change happens, the scene is drawn through the
// render backend, and the release pool is drained.
class Director : public Ref {
public:
    static Director* getInstance();

    // Drops scene, schedules, actions and caches and starts with a fresh
    // scheduler and action manager: the state of a first launch.
    void reinit();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view.get(); }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    // Tears down the running scene, detaches the view and purges the caches;
    // inside a frame it happens at the end of that frame.
    void end();

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    // A fixed dt for every frame (headless runs); 0 measures real time.
    void setFixedFrameStep(float seconds) { _fixedFrameStep = seconds; }
    float getFixedFrameStep() const { return _fixedFrameStep; }

    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    // Installing a manager also schedules its update at system priority.
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return _actionManager.get(); }
    Scheduler* getScheduler() const { return _scheduler.get(); }
    TouchDispatcher& getTouchDispatcher() { return _touchDispatcher; }

    // The design size (640 by 960 once the view has its design resolution).
    Size getWinSize() const;
    // Surface pixels (origin top left) to design points.
    Vec2 convertToGL(Vec2 surfacePoint) const;

    // The backend frames are drawn with; a null backend draws nothing.
    void setRenderBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getRenderBackend() const { return _backend.get(); }

    // Work to run at the start of every frame, before dt is taken.
    void setFrameStartHandler(const std::string& key, std::function<void()> handler);

    void mainLoop();
    unsigned getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }
    bool isInFrame() const { return _inFrame; }

private:
    Director();
    void purge();
    void installDefaultActionManager();
    void drawScene();
    void drawStats(class RenderQueue& queue);
    float computeDeltaTime();
    void setNextScene();

    RefPtr<GLView> _view;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    RefPtr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    RefPtr<Label> _statsLabel;
    TouchDispatcher _touchDispatcher;
    std::unique_ptr<RenderBackend> _backend;
    std::map<std::string, std::function<void()>> _frameStartHandlers;
    double _animationInterval = 1.0 / 60;
    float _fixedFrameStep = 0;
    float _deltaTime = 0;
    double _lastFrameSeconds = -1;
    bool _paused = false;
    bool _nextDeltaTimeZero = false;
    bool _displayStats = false;
    bool _purgePending = false;
    bool _inFrame = false;
    unsigned _totalFrames = 0;
};

}  // namespace engine
