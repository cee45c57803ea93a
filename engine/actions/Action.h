// Base classes of every action: the step rule all timings are written against.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

// An action changes its target over time. The action manager calls `step`
// once per frame; `update(t)` receives the progress in [0, 1].
class Action : public Ref {
public:
    // A new action with the same parameters, not started, handed to the release pool.
    virtual Action* clone() const = 0;
    // The reversed action, or null when the action has no reverse.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Ends the action; the target link is cleared.
    virtual void stop();
    virtual void step(float dt) { (void)dt; }
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kActionTagInvalid;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;
};

// Interval action with duration d and elapsed time e. Its step: on the first
// step e = 0, afterwards e += dt; then update(min(1, max(0, e / d))). A
// zero-duration action is given update(1) on its first step and is then done.
// It is done once e >= d.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    float getElapsed() const { return _elapsed; }
    bool isDone() const override { return _elapsed >= _duration; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    float _elapsed = 0;
    bool _firstTick = true;
};

// Acts once, in its first step: at the next action-manager update after it
// was run, never inside runAction.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
};

}  // namespace engine
