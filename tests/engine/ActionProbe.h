// Test helpers for the action and scheduler tests: actions that record what
// the engine does to them, a node that records its destruction, and a fixture
// with a running scene.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace battle_test {

using CallLog = std::vector<std::string>;

inline std::string formatProgress(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", static_cast<double>(t));
    return text;
}

// An interval action that logs "<name> start", "<name> <progress>" and "<name> stop".
class ProbeInterval : public engine::ActionInterval {
public:
    static ProbeInterval* create(float duration, std::string name, CallLog& log) {
        auto* probe = new ProbeInterval(duration, std::move(name), log);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        _log.push_back(_name + " start");
    }
    void update(float t) override {
        _progress.push_back(t);
        _log.push_back(_name + " " + formatProgress(t));
    }
    void stop() override {
        _log.push_back(_name + " stop");
        ActionInterval::stop();
    }
    ProbeInterval* clone() const override { return create(_duration, _name, _log); }
    const std::vector<float>& progress() const { return _progress; }

private:
    ProbeInterval(float duration, std::string name, CallLog& log) : _name(std::move(name)), _log(log) {
        initWithDuration(duration);
    }
    std::string _name;
    CallLog& _log;
    std::vector<float> _progress;
};

// An instant action that logs "<name> start", "<name> run" and "<name> stop".
class ProbeInstant : public engine::ActionInstant {
public:
    static ProbeInstant* create(std::string name, CallLog& log) {
        auto* probe = new ProbeInstant(std::move(name), log);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(engine::Node* target) override {
        ActionInstant::startWithTarget(target);
        _log.push_back(_name + " start");
    }
    void update(float) override { _log.push_back(_name + " run"); }
    void stop() override {
        _log.push_back(_name + " stop");
        ActionInstant::stop();
    }
    ProbeInstant* clone() const override { return create(_name, _log); }

private:
    ProbeInstant(std::string name, CallLog& log) : _name(std::move(name)), _log(log) {}
    std::string _name;
    CallLog& _log;
};

// A node that sets a flag when it is destroyed.
class TrackedNode : public engine::Node {
public:
    static TrackedNode* create(bool& destroyed) {
        auto* node = new TrackedNode(destroyed);
        node->autorelease();
        return node;
    }
    ~TrackedNode() override { _destroyed = true; }

private:
    explicit TrackedNode(bool& destroyed) : _destroyed(destroyed) { _destroyed = false; }
    bool& _destroyed;
};

// A running scene from the start of each test. The fixture runs the
// director's first frame (its dt is 0), so every frame of a test has the
// fixed step.
class ActionSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
    static void setStep(float dt) { engine::Director::getInstance()->setFixedFrameStep(dt); }
    // Runs n frames; returns the log entries of each frame joined by ", ",
    // frames separated by " | ", and empties the log.
    std::string loggedFrames(int n, CallLog& log) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (i > 0) out += " | ";
            for (size_t j = 0; j < log.size(); ++j) out += (j > 0 ? ", " : "") + log[j];
            log.clear();
        }
        return out;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace battle_test
