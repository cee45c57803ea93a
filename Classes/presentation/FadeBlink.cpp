/*
 * Turns the action's progress into a triangle wave of opacity, repeated once for each blink, and
 * writes it to the target. Copies are rebuilt from the duration and the count alone.
 */
#include "presentation/FadeBlink.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace {
constexpr float kFullOpacity = 255.0f;
}

FadeBlink* FadeBlink::create(float duration, uint32_t times) {
    auto* blink = new FadeBlink();
    blink->initWithDuration(duration, times);
    blink->autorelease();
    return blink;
}

bool FadeBlink::initWithDuration(float duration, uint32_t blinkCount) {
    times = blinkCount;
    return ActionInterval::initWithDuration(duration);
}

FadeBlink* FadeBlink::clone() const { return create(_duration, times); }

FadeBlink* FadeBlink::reverse() const { return create(_duration, times); }

void FadeBlink::update(float progress) {
    if (!_target || isDone()) return;
    // No blinks leaves the target transparent, as an endless slice would.
    if (times == 0) {
        _target->setOpacity(0);
        return;
    }
    float slice = 1.0f / static_cast<float>(times);
    float phase = std::fmod(progress, slice);
    float half = slice * 0.5f;
    // The second half of a slice is mirrored onto the first. With two blinks, slice is 0.5 and
    // half is 0.25, so progress 0.375 folds back to 0.125 and gives opacity 127.
    if (phase > half) phase = half - (phase - half);
    float opacity = std::clamp(kFullOpacity / half * phase, 0.0f, kFullOpacity);
    _target->setOpacity(static_cast<uint8_t>(static_cast<unsigned>(opacity)));
}
