// One scroll cycle of a background layer, made once and armed again for
// every later cycle, so that a layer scrolls for the whole battle without
// making actions as it goes.
//
// Its steps are those of Sequence(MoveBy, CallFuncN) of the same time and
// distance (eased: the MoveBy inside an EaseOut): the start is read at the
// first step, which counts no time; the last step puts the layer exactly at
// the end and calls the end function. A cycle armed again from that function
// takes its first step at the next update, as a newly run action would.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class ScrollCycle : public engine::ActionInterval {
public:
    using EndFunction = std::function<void(engine::Node* target, ScrollCycle* cycle)>;

    // A cycle moving its target `distance` points up over `seconds`; an
    // `easeOutRate` above 0 eases the move out at that rate.
    static ScrollCycle* create(float seconds, float distance, float easeOutRate, EndFunction atEnd);

    // Makes the cycle start over with a new time and distance, not eased.
    // Meant for the end function: the manager keeps stepping the same action.
    void armAgain(float seconds, float distance);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    ScrollCycle* clone() const override;

private:
    ScrollCycle(float seconds, float distance, float easeOutRate, EndFunction atEnd);
    void arm(float seconds, float distance, float easeOutRate);
    // The move's progress at `t`, eased when the cycle eases.
    float eased(float t) const;

    float _seconds = 0;
    engine::Vec2 _delta;
    float _easeOutRate = 0;
    // Share of the cycle's time at which the move ends and the end comes.
    float _endShare = 0;
    engine::Vec2 _start;
    bool _moving = false;  // the move has begun and its start is read
    bool _ended = false;
    EndFunction _atEnd;
};
