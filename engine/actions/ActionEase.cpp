/*
 * Reshapes the timing of an interval action without changing its length. The wrapper keeps the
 * elapsed time itself and passes ease(t) to the inner action's update, so the inner action's own
 * step is not called. Starting and stopping are forwarded so that the inner action has its target
 * whenever it is updated. Clones and reverses wrap a fresh copy of the inner action, never the
 * running one.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/actions/ActionSupport.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// False (and a warning) when there is no action to ease.
bool canEase(const ActionInterval* action, const char* name) {
    if (!action) logWarning(std::string(name) + "::create: the action to ease is null");
    return action != nullptr;
}

}  // namespace

// Reads the inner action's duration, so it must not be null; the create functions check this with
// canEase first.
ActionEase::ActionEase(ActionInterval* inner) : _inner(inner) { initWithDuration(inner->getDuration()); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return canEase(action, "EaseIn") ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
// Rate 2 maps 0.5 to 0.25, a slow start.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
EaseIn* EaseIn::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r, 1 / _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return canEase(action, "EaseOut") ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
// Rate 2 maps 0.25 to 0.5, a fast start.
float EaseOut::ease(float t) const { return std::pow(t, 1 / _rate); }
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
EaseOut* EaseOut::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r, 1 / _rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return canEase(action, "EaseInOut") ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}
// The halves meet at 0.5. With rate 2, 0.25 maps to 0.125 and 0.75 to 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, _rate);
    return 1 - 0.5f * std::pow(2 - t, _rate);
}
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* r = _inner->reverse();
    // The curve is symmetric about its middle, so the reverse keeps the rate.
    return r ? create(r, _rate) : nullptr;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return canEase(action, "EaseElasticIn") ? autoreleased(new EaseElasticIn(action, period)) : nullptr;
}
float EaseElasticIn::ease(float t) const {
    // Pins both ends exactly; at 0 the formula could miss by about 0.001.
    if (t == 0 || t == 1) return t;
    float shifted = t - 1;
    return -std::pow(2.0f, 10 * shifted) * std::sin((shifted - _period / 4) * kTwoPi / _period);
}
EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }
EaseElastic* EaseElasticIn::reverse() const {
    ActionInterval* r = _inner->reverse();
    // The out curve at t equals 1 minus the in curve at 1 - t, so reversing swaps the two classes.
    return r ? EaseElasticOut::create(r, _period) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return canEase(action, "EaseElasticOut") ? autoreleased(new EaseElasticOut(action, period)) : nullptr;
}
float EaseElasticOut::ease(float t) const {
    // Here it is the end, 1, that the formula could miss by about 0.001.
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t - _period / 4) * kTwoPi / _period) + 1;
}
EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }
EaseElastic* EaseElasticOut::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? EaseElasticIn::create(r, _period) : nullptr;
}

}  // namespace engine
