// Frame animation: a list of sprite frames shown at a fixed delay per frame.
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sprite;
class SpriteFrame;

// The frames and the time each is shown. Lasts frames * delayPerUnit seconds.
class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    float getDuration() const { return static_cast<float>(_frames.size()) * _delayPerUnit; }
    // Whether an Animate puts the sprite's frame from before it back when it stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    bool _restoreOriginalFrame = false;
};

// Shows an animation on a Sprite through setDisplayFrame: frame i from progress
// i / frames on. Its duration is the animation's at creation. A target that is
// not a sprite is left alone (with one warning).
class Animate : public ActionInterval {
public:
    // Null when the animation is null.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    Animation* getAnimation() const { return _animation.get(); }

private:
    explicit Animate(Animation* animation);
    static constexpr size_t kNoFrame = static_cast<size_t>(-1);
    RefPtr<Animation> _animation;
    Sprite* _sprite = nullptr;
    RefPtr<SpriteFrame> _originalFrame;
    size_t _shownFrame = kNoFrame;
};

}  // namespace engine
