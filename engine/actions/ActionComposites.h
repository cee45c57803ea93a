// Actions made of other actions: sequence, spawn, repeat and repeat forever.
//
// A composite drives its children through update(t), so every child finishes
// exactly at its share of the composite's time: a child that is left gets
// update(1) and stop(); a child that a big step passes over entirely is
// started, given update(1) and stopped, so no call-function step is lost; a
// zero-duration child (an instant action) is executed exactly once per run.
// Composites only move forward: an easing that overshoots never re-enters a
// child that has finished. A child may remove the target or stop the
// composite from its step; the composite then stops at once.
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ChildActions.h"

namespace engine {

// Runs its children one after another.
class Sequence : public ActionInterval {
public:
    // Null when the list is empty or holds a null action.
    static Sequence* create(std::span<FiniteTimeAction* const> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return create(std::span<FiniteTimeAction* const>(actions));
    }
    template <class... Actions>
        requires(sizeof...(Actions) > 0 && (std::convertible_to<Actions*, FiniteTimeAction*> && ...))
    static Sequence* create(Actions*... actions) {
        const std::array<FiniteTimeAction*, sizeof...(Actions)> list{actions...};
        return create(std::span<FiniteTimeAction* const>(list));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // Null when a child has no reverse.
    Sequence* reverse() const override;

private:
    explicit Sequence(ChildActions actions);
    size_t childAt(float t) const;
    float localTime(size_t index, float t) const;
    // Starts the child after the current one (the first before any).
    void enterNext();
    // Completes the current child; false when that stopped this sequence.
    bool finishCurrent();

    static constexpr size_t kNone = static_cast<size_t>(-1);
    ChildActions _actions;  // each with where it begins, as a fraction of the whole
    size_t _current = kNone;
    bool _currentExecuted = false;  // a zero-duration current child has had its update(1)
};

// Runs its children at the same time; the spawn lasts as long as the
// longest, and a shorter child finishes at its own duration (as if padded with
// a delay).
class Spawn : public ActionInterval {
public:
    // Null when the list is empty or holds a null action.
    static Spawn* create(std::span<FiniteTimeAction* const> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) {
        return create(std::span<FiniteTimeAction* const>(actions));
    }
    template <class... Actions>
        requires(sizeof...(Actions) > 0 && (std::convertible_to<Actions*, FiniteTimeAction*> && ...))
    static Spawn* create(Actions*... actions) {
        const std::array<FiniteTimeAction*, sizeof...(Actions)> list{actions...};
        return create(std::span<FiniteTimeAction* const>(list));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each child reversed, the shorter ones moved to the end. Null when a child
    // has no reverse.
    Spawn* reverse() const override;

private:
    explicit Spawn(ChildActions actions);
    ChildActions _actions;
};

// Runs an action `times` times within times * its duration; each run gets
// its update(1) and stop() before the next starts.
class Repeat : public ActionInterval {
public:
    // Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _completed = 0;
};

// Runs an interval action again and again; it is never done. When a run ends
// the action is stopped and restarted, and the time left over from that frame
// (modulo the duration) carries into the new run. A zero-duration action runs
// once per frame.
class RepeatForever : public Action {
public:
    // Null when the action is null.
    static RepeatForever* create(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : _inner(action) {}
    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
