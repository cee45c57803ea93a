/*
 * Turns frame times into the progress handed to update: interval actions accumulate elapsed time
 * and divide it by their duration, while instant actions go straight to 1.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
}

// Leaves _originalTarget set, so it can still be read after the stop.
void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    _duration = d;
    _elapsed = 0;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    // The duration test avoids a division by zero.
    float progress = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    update(progress);
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
}

}  // namespace engine
