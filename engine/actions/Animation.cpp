/*
 * Turns an action's progress into a frame index and shows that frame on a sprite. An Animation
 * holds the frames and timing, and an Animate shares it by reference while keeping the state of
 * one run: the sprite, the index last shown and, on request, the frame to put back.
 * startWithTarget() sets up that state, update() works from it, and stop() restores the frame and
 * lets go of the sprite.
 */
#include "engine/actions/Animation.h"

#include <algorithm>

#include "engine/actions/ActionSupport.h"
#include "engine/base/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logWarning("Animate::create: the animation is null");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation) : _animation(animation) { initWithDuration(animation->getDuration()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // Forgets the last index, so a repeated run shows its first frame again.
    _shownFrame = kNoFrame;
    _originalFrame.reset();
    if (!_sprite) {
        logWarningOnce("Animate: the target is not a sprite; the animation is not shown");
        return;
    }
    if (_animation->getRestoreOriginalFrame())
        _originalFrame = SpriteFrame::create(_sprite->getTexture(), _sprite->getTextureRect());
}

void Animate::update(float t) {
    const auto& frames = _animation->getFrames();
    if (!_sprite || frames.empty()) return;
    float clamped = t > 0 ? std::min(t, 1.0f) : 0.0f;  // also maps a NaN from a strange easing to 0
    float position = clamped * static_cast<float>(frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives position 4, which is capped to the last
    // index, 3.
    size_t index = std::min(static_cast<size_t>(position), frames.size() - 1);
    if (index == _shownFrame) return;
    _shownFrame = index;
    _sprite->setDisplayFrame(frames[index].get());
}

void Animate::stop() {
    // Must come before the sprite is cleared; a second stop() then finds no sprite and restores
    // nothing.
    if (_sprite && _originalFrame) _sprite->setDisplayFrame(_originalFrame.get());
    _sprite = nullptr;
    _originalFrame.reset();
    ActionInterval::stop();
}

// The copy shares the same Animation, so later changes to its frames show in both.
Animate* Animate::clone() const { return create(_animation.get()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it)
        frames.push_back(it->get());
    // Builds a separate Animation, because reordering the shared one would also turn this action
    // round.
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
