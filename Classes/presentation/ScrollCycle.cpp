/*
 * Moves a node vertically over a set time, then calls a function that may start the same object on
 * another round. Creation and re-arming both go through arm; update reads the start, places the
 * node from it and finishes at most once per arming or start.
 */
#include "presentation/ScrollCycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

ScrollCycle* ScrollCycle::create(float seconds, float distance, float easeOutRate, EndFunction atEnd) {
    return engine::autoreleased(new ScrollCycle(seconds, distance, easeOutRate, std::move(atEnd)));
}

ScrollCycle::ScrollCycle(float seconds, float distance, float easeOutRate, EndFunction atEnd)
    : _atEnd(std::move(atEnd)) {
    arm(seconds, distance, easeOutRate);
}

void ScrollCycle::arm(float seconds, float distance, float easeOutRate) {
    _seconds = seconds;
    _delta = engine::Vec2(0, distance);
    _easeOutRate = easeOutRate;
    // A move's length counts as 0 when it is negative or no number, as in a sequence.
    const float length = std::max(0.0f, seconds);
    initWithDuration(length);
    // 1 for a positive length, 0 for a zero one; with 0 the first update goes straight to the end
    // position.
    _endShare = length > 0 ? length / length : 0;
    _moving = false;
    _ended = false;
}

void ScrollCycle::armAgain(float seconds, float distance) { arm(seconds, distance, 0); }

void ScrollCycle::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _moving = false;
    _ended = false;
}

float ScrollCycle::eased(float t) const { return _easeOutRate > 0 ? std::pow(t, 1 / _easeOutRate) : t; }

void ScrollCycle::update(float t) {
    if (_ended) return;
    if (!_moving) {
        _moving = true;
        _start = _target->getPosition();
    }
    if (_endShare > std::clamp(t, 0.0f, 1.0f)) {
        // With distance 100, rate 2 and t 0.25 the share is 0.25^(1/2) = 0.5, so the node stands
        // 50 above its start.
        _target->setPosition(_start + _delta * eased(t / _endShare));
        return;
    }
    _target->setPosition(_start + _delta * eased(1));
    // Set before the call, because arming again clears it; set afterwards, it would block the new
    // cycle.
    _ended = true;
    // The function may arm this cycle again or stop it; nothing here runs after it.
    if (_atEnd) _atEnd(_target, this);
}

ScrollCycle* ScrollCycle::clone() const { return create(_seconds, _delta.y, _easeOutRate, _atEnd); }
