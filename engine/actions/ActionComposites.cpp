/*
 * Composite actions turn their own progress into progress for their children. Sequence, Spawn and
 * Repeat do so in update, driven by the interval step they inherit, while RepeatForever passes
 * step straight to its child. Children are started on the composite's target and stopped when
 * their part is over. A child's update or stop may end the composite itself, which clears _target,
 * so the code tests _target after such calls before going on.
 */
#include "engine/actions/ActionComposites.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionIntervals.h"
#include "engine/actions/ActionSupport.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Negative lengths count as zero, so they cannot shorten a total or move a start backwards.
float lengthOf(const FiniteTimeAction* action) { return std::max(0.0f, action->getDuration()); }

// A null target means the child was not started or has already been stopped, so no child is
// stopped twice.
void stopIfRunning(Action* action) {
    if (action->getTarget()) action->stop();
}

}  // namespace

// An early return leaves the list empty, which Sequence and Spawn answer with a null action. One
// null child rejects the whole list.
ChildActions::ChildActions(std::span<FiniteTimeAction* const> actions, const char* what) {
    if (actions.empty()) {
        logWarning(std::string(what) + "::create: no child actions");
        return;
    }
    for (FiniteTimeAction* action : actions)
        if (!action) {
            logWarning(std::string(what) + "::create: a child action is null (an action without a reverse?)");
            return;
        }
    // The first kInline children need no extra storage; the room for the rest must exist before
    // the loop below fills it.
    if (actions.size() > kInline) _overflow.resize(actions.size() - kInline);
    _size = actions.size();
    for (size_t i = 0; i < _size; ++i) (*this)[i].action = actions[i];
}

// Sequence

Sequence* Sequence::create(std::span<FiniteTimeAction* const> actions) {
    ChildActions children(actions, "Sequence");
    if (children.empty()) return nullptr;
    return autoreleased(new Sequence(std::move(children)));
}

// Each start is the fraction of the total at which the child begins: lengths 1, 0 and 3 give 0,
// 0.25 and 0.25. If all lengths are zero, all starts are 0.
Sequence::Sequence(ChildActions actions) : _actions(std::move(actions)) {
    float total = 0;
    for (size_t i = 0; i < _actions.size(); ++i) total += lengthOf(_actions.action(i));
    initWithDuration(total);
    float sum = 0;
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i].start = total > 0 ? sum / total : 0;
        sum += lengthOf(_actions.action(i));
    }
}

// Finds the last child whose start is not after t. Children sharing a start resolve to the later
// one: with starts 0, 0.25 and 0.25, t = 0.25 gives index 2, and update runs the skipped one on
// the way.
size_t Sequence::childAt(float t) const {
    float clamped = std::clamp(t, 0.0f, 1.0f);
    size_t index = _actions.size() - 1;
    while (index > 0 && _actions[index].start > clamped) --index;
    return index;
}

// Maps t from the child's window to its own progress: in a window from 0.25 to 1, t = 0.625 gives
// 0.5. A window without width gives 1 and avoids dividing by zero.
float Sequence::localTime(size_t index, float t) const {
    float start = _actions[index].start;
    float end = index + 1 < _actions.size() ? _actions[index + 1].start : 1.0f;
    return end > start ? (t - start) / (end - start) : 1.0f;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started yet; each starts when update reaches it, after the earlier ones have
    // left their effect on the target.
    _current = kNone;
    _currentExecuted = false;
}

void Sequence::stop() {
    if (_current != kNone) stopIfRunning(_actions.action(_current));
    ActionInterval::stop();
}

void Sequence::enterNext() {
    _current = _current == kNone ? 0 : _current + 1;
    _currentExecuted = false;
    _actions.action(_current)->startWithTarget(_target);
}

// Gives the child its end state even if a long frame jumped over it, unless it is an instant child
// that has already acted. False means the sequence was stopped meanwhile, and the caller must
// leave at once.
bool Sequence::finishCurrent() {
    FiniteTimeAction* child = _actions.action(_current);
    if (!_currentExecuted) {
        _currentExecuted = true;
        child->update(1);
        if (!_target) return false;
    }
    child->stop();
    return _target != nullptr;
}

void Sequence::update(float t) {
    size_t found = childAt(t);
    // Progress that goes back does not reopen a finished child.
    if (_current != kNone && found < _current) found = _current;
    // Children are passed one by one, so none is skipped: with lengths 1, 0 and 3, a jump from 0.1
    // to 0.5 finishes the first, runs the second and enters the third.
    while (_current != found) {
        if (_current != kNone && !finishCurrent()) return;
        enterNext();
    }
    FiniteTimeAction* child = _actions.action(_current);
    if (lengthOf(child) > 0) {
        child->update(localTime(_current, t));
    } else if (!_currentExecuted) {
        // The flag lets a child without length act once, however many updates arrive while it is
        // current.
        _currentExecuted = true;
        child->update(1);
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (size_t i = 0; i < _actions.size(); ++i) copies.push_back(_actions.action(i)->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = _actions.size(); i-- > 0;) {
        FiniteTimeAction* r = _actions.action(i)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// Spawn

Spawn* Spawn::create(std::span<FiniteTimeAction* const> actions) {
    ChildActions children(actions, "Spawn");
    if (children.empty()) return nullptr;
    return autoreleased(new Spawn(std::move(children)));
}

Spawn::Spawn(ChildActions actions) : _actions(std::move(actions)) {
    float longest = 0;
    for (size_t i = 0; i < _actions.size(); ++i) longest = std::max(longest, lengthOf(_actions.action(i)));
    initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) _actions.action(i)->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) stopIfRunning(_actions.action(i));
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* child = _actions.action(i);
        if (!child->getTarget()) continue;  // finished earlier
        float length = lengthOf(child);
        if (length > 0 && length >= _duration) {
            child->update(t);  // a longest child follows the spawn; the spawn's stop ends it
        } else {
            // Rescales the spawn's progress to the shorter child: with lengths 2 and 4, t = 0.25
            // gives 0.5, and the child ends at t = 0.5.
            float local = length > 0 ? t * _duration / length : 1.0f;
            if (local < 1) {
                child->update(local);
            } else {
                child->update(1);
                // Stopping clears the child's target, which is how later updates know to skip it.
                // If the spawn itself was stopped, its stop has already dealt with the child.
                if (_target) child->stop();
            }
        }
        if (!_target) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (size_t i = 0; i < _actions.size(); ++i) copies.push_back(_actions.action(i)->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* r = _actions.action(i)->reverse();
        if (!r) return nullptr;
        float length = lengthOf(_actions.action(i));
        // A shorter child ended early, so reversed it must start late: length 1 in a spawn of 4
        // waits 3 seconds first.
        if (length < _duration) r = Sequence::create(DelayTime::create(_duration - length), r);
        reversed.push_back(r);
    }
    return create(reversed);
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logWarning("Repeat::create: the action to repeat is null");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : _inner(action), _times(times) {
    initWithDuration(lengthOf(action) * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    stopIfRunning(_inner.get());
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (_completed >= _times) return;
    float runs = t * static_cast<float>(_times);
    // The bounds are checked before the cast, because converting a negative or too large float to
    // unsigned is undefined.
    unsigned reached = runs >= static_cast<float>(_times) ? _times : runs > 0 ? static_cast<unsigned>(runs) : 0;
    // Each run passed gets its end state and a fresh start: with 3 times and t = 0.5, runs is 1.5,
    // so one run is completed and the second then receives 0.5.
    while (_completed < reached) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        if (!_target) return;
        ++_completed;
        if (_completed < _times) _inner->startWithTarget(_target);
    }
    // A child without length gets no partial update; it acts only through the update(1) of each
    // completed run.
    if (_completed < _times && lengthOf(_inner.get()) > 0) _inner->update(runs - static_cast<float>(_completed));
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logWarning("RepeatForever::create: the action to repeat is null");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    stopIfRunning(_inner.get());
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    if (!_target || !_inner->isDone()) return;
    float duration = _inner->getDuration();
    // Read before the restart, which resets the elapsed time. Carrying the excess over keeps the
    // rhythm: a run of 1 second that reached 1.2 passes on 0.2.
    float leftover = _inner->getElapsed() - duration;
    _inner->stop();
    if (!_target) return;
    _inner->startWithTarget(_target);
    if (duration <= 0) return;  // runs again in the next frame's step
    // Whole runs that fit in a long frame are dropped, not played: 2.3 left over from a 1 second
    // run becomes 0.3.
    if (leftover >= duration) leftover = std::fmod(leftover, duration);
    // An interval's first step sets its elapsed time to 0 whatever dt it gets, so that step is
    // used up here and the leftover counts in the next.
    _inner->step(0);
    if (_target) _inner->step(leftover);
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
