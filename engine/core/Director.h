// Runs the scene: frame timing, the scheduler tick, drawing and the release pool.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/RenderQueue.h"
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
// render backend unless drawing is off, and the release pool is drained.
// Nothing that moves with time is computed while drawing, so a frame that
// is not drawn advances the scene exactly as a drawn one does.
//
// Threads: the director, the scene and every engine object belong to one
// thread, the one that runs the frames (on a phone, the host's GL thread
// that calls nativeRender with its GL context current). Nothing in the
// engine locks; other threads (the HTTP worker) only queue work that the
// frame-start handlers pick up.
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

    // Installing a manager also schedules its update at system priority and
    // hands it the actions of the manager it replaces; nodes always use the
    // manager installed at the time.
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

    // Whether frames walk and draw the scene (on by default; kept across
    // reinit, like the backend). A headless host that keeps only some
    // frames turns it off for the others: no node is visited and no quad is
    // built for them.
    void setDrawingEnabled(bool on) { _drawingEnabled = on; }
    bool isDrawingEnabled() const { return _drawingEnabled; }

    // Work to run at the start of every frame, before dt is taken; a null
    // handler removes the key. Handlers may set or remove handlers: the
    // frame runs the ones that were set when it began.
    void setFrameStartHandler(const std::string& key, std::function<void()> handler);

    void mainLoop();
    unsigned getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }
    bool isInFrame() const { return _inFrame; }

private:
    Director();
    void purge();
    void installDefaultActionManager();
    void runFrameStartHandlers();
    void drawScene();
    void drawStats();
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
    RenderQueue _queue;
    using FrameStartHandler = std::shared_ptr<std::function<void()>>;
    std::map<std::string, FrameStartHandler> _frameStartHandlers;
    // The handlers of the running frame; kept so that a frame allocates nothing.
    std::vector<FrameStartHandler> _runningHandlers;
    double _animationInterval = 1.0 / 60;
    float _fixedFrameStep = 0;
    float _deltaTime = 0;
    double _lastFrameSeconds = -1;
    bool _paused = false;
    bool _nextDeltaTimeZero = false;
    bool _displayStats = false;
    bool _drawingEnabled = true;
    bool _purgePending = false;
    bool _inFrame = false;
    unsigned _totalFrames = 0;
};

}  // namespace engine
