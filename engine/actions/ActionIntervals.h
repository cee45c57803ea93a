// Interval actions that tween one property of their target over a duration.
// Relative actions (MoveBy, JumpBy, ScaleBy, RotateBy, TintBy) read their
// start value when they start, so in a sequence or repeat they continue from
// wherever the previous step left the node.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a displacement.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, Vec2 delta);
    Vec2 _delta;
    Vec2 _start;
};

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, Vec2 position);
    Vec2 _end;
};

// Moves the target by a displacement in `jumps` arcs of `height`: the y offset
// of the arc is height * 4 * f * (1 - f), f = fmod(t * jumps, 1).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    Vec2 _delta;
    Vec2 _start;
    float _height;
    int _jumps;
};

// Jumps the target to a position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    JumpTo(float duration, Vec2 position, float height, int jumps);
    Vec2 _end;
};

// Scales the target to an x and y scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }

protected:
    ScaleTo(float duration, float scaleX, float scaleY);
    float _endX, _endY;
    float _startX = 1, _startY = 1;
    float _deltaX = 0, _deltaY = 0;
};

// Multiplies the target's x and y scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY) {}
};

// Rotates the target to an angle (degrees, clockwise) the short way round:
// the start is taken modulo 360 and the turn is at most 180 degrees, so the
// end reading may differ from the angle by a multiple of 360.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

private:
    RotateTo(float duration, float angle);
    float _angle;
    float _start = 0;
    float _turn = 0;
};

// Rotates the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float angle);
    float _angle;
    float _start = 0;
};

// Fades the target's opacity from 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;

private:
    explicit FadeIn(float duration) { initWithDuration(duration); }
};

// Fades the target's opacity from 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;

private:
    explicit FadeOut(float duration) { initWithDuration(duration); }
};

// Fades the target's opacity from its current value to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

private:
    FadeTo(float duration, uint8_t opacity);
    uint8_t _to;
    uint8_t _from = 255;
};

// Tints the target from its current colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }

private:
    TintTo(float duration, Color3B color);
    Color3B _to;
    Color3B _from;
};

// Tints the target by signed amounts per channel (each channel stays in 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    TintBy(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    int16_t _deltaRed, _deltaGreen, _deltaBlue;
    Color3B _from;
};

// Blinks the target `times` times: visible when fmod(t, 1/times) > 1/(2 times).
// Stopping it, at the end or early, restores the visibility it started with.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

private:
    Blink(float duration, unsigned times);
    unsigned _times;
    bool _originalVisible = true;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }

private:
    explicit DelayTime(float duration) { initWithDuration(duration); }
};

}  // namespace engine
