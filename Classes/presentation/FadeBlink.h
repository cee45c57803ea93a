// An opacity blink: each of `times` slices of the duration fades the target
// in from 0 to 255 over its first half and out again over its second.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

class FadeBlink : public engine::ActionInterval {
public:
    static FadeBlink* create(float duration, uint32_t times);
    bool initWithDuration(float duration, uint32_t times);

    FadeBlink* clone() const override;
    // The reverse of a blink is the same blink.
    FadeBlink* reverse() const override;
    // The step that ends the action changes nothing: the opacity of the step
    // before stays.
    void update(float progress) override;

    uint32_t times = 0;
};
