// Test helpers for touch input: layers that record what they are handed, and
// a fixture with a running scene whose touches go through the shared view.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace battle_test {

// One delivered event: "<phase> <id> (<x>,<y>)", with the number of touches when it is not one.
inline std::string describeTouches(const std::string& phase, const std::vector<engine::Touch*>& touches) {
    std::string text = phase;
    for (engine::Touch* touch : touches) {
        engine::Vec2 p = touch->getLocation();
        text += " " + std::to_string(touch->getID()) + " (" + std::to_string(static_cast<int>(std::lround(p.x))) +
                "," + std::to_string(static_cast<int>(std::lround(p.y))) + ")";
    }
    if (touches.size() != 1) text += " [" + std::to_string(touches.size()) + " touches]";
    return text;
}

// A multi-touch layer that logs every event and may run a hook on began.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create() { return engine::createWithInit<RecordingLayer>(); }
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        return true;
    }
    ~RecordingLayer() override {
        if (destroyed) *destroyed = true;
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        log.push_back(describeTouches("began", touches));
        if (onBegan) onBegan(this);
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override {
        log.push_back(describeTouches("moved", touches));
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override {
        log.push_back(describeTouches("ended", touches));
    }
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override {
        log.push_back(describeTouches("cancelled", touches));
    }

    std::vector<std::string> log;
    std::function<void(RecordingLayer*)> onBegan;
    bool* destroyed = nullptr;
};

// A single-touch layer that claims the touches `claims` accepts and logs them.
class TargetedRecordingLayer : public engine::Layer {
public:
    static TargetedRecordingLayer* create() { return engine::createWithInit<TargetedRecordingLayer>(); }
    bool init() override {
        Layer::init();
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        bool claimed = claims && claims(touch);
        log.push_back(describeTouches(claimed ? "claimed" : "declined", {touch}));
        return claimed;
    }
    void onTouchMoved(engine::Touch* touch) override { log.push_back(describeTouches("moved", {touch})); }
    void onTouchEnded(engine::Touch* touch) override { log.push_back(describeTouches("ended", {touch})); }
    void onTouchCancelled(engine::Touch* touch) override { log.push_back(describeTouches("cancelled", {touch})); }

    std::vector<std::string> log;
    std::function<bool(engine::Touch*)> claims;
};

// A running scene, the shared view at the design size (surface pixels =
// design points with y flipped), and touches driven through the view.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view()->setFrameSize(640, 960);
        engine::Director::getInstance()->setOpenGLView(view());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        view()->setFrameSize(640, 960);
    }
    static engine::GLView* view() { return engine::GLView::sharedOpenGLView(); }

    // Touches at design points, converted to surface pixels of the 640x960 frame.
    void began(int id, float x, float y) { view()->handleTouchBegan(id, x, 960 - y); }
    void moved(int id, float x, float y) { view()->handleTouchMoved(id, x, 960 - y); }
    void ended(int id, float x, float y) { view()->handleTouchEnded(id, x, 960 - y); }
    void cancelled(int id, float x, float y) { view()->handleTouchCancelled(id, x, 960 - y); }
    void tap(int id, float x, float y) {
        began(id, x, y);
        frames(1);
        ended(id, x, y);
        frames(1);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace battle_test
