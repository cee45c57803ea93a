/*
 * Changes a node's position, scale, rotation, opacity, color or visibility gradually. Typically
 * startWithTarget records the node's present value and update writes that start plus a share of
 * the change, so results depend on the progress alone and rounding does not build up over frames.
 * The "to" variants work out their change at start time, which lets one action be created early
 * and run from wherever the node then is. Update needs a started action, since it uses _target
 * directly.
 */
#include "engine/actions/ActionIntervals.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy::MoveBy(float duration, Vec2 delta) : _delta(delta) { initWithDuration(duration); }
MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
// Writes an absolute position: two moves running on one node do not add up, the later update wins.
// Progress above 1 from an easing carries the node past its end.
void MoveBy::update(float t) { _target->setPosition(_start + _delta * t); }
MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

// The change is unknown until the start position is, so the base gets a zero delta for now.
MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), _end(position) {}
MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Has to follow the base call, which fills in _start.
    _delta = _end - _start;
}
MoveTo* MoveTo::clone() const { return create(_duration, _end); }

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : _delta(delta), _height(height), _jumps(jumps) {
    initWithDuration(duration);
}
JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
void JumpBy::update(float t) {
    // f is the fraction of the current jump: with 2 jumps, progress 0.25 gives 0.5. At progress 1
    // it is 0, so the node lands exactly on its end point.
    float f = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // A parabola that is 0 at both ends of a jump and reaches _height at f = 0.5.
    float arc = _height * 4 * f * (1 - f);
    _target->setPosition(_start + Vec2(_delta.x * t, _delta.y * t + arc));
}
JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// Only the path is negated; the height keeps its sign, so the reversed jumps still arc the same
// way.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), _end(position) {}
JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero delta from the constructor, once the base call has set _start.
    _delta = _end - _start;
}
JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : _endX(scaleX), _endY(scaleY) {
    initWithDuration(duration);
}
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // Kept as a separate field so that ScaleBy can put in its own change and reuse update.
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}
void ScaleTo::update(float t) {
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
}
ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}
// Here _endX and _endY hold factors, not final scales. The base call records the start scale but
// computes a change that would be wrong for factors, so both deltas are overwritten: start 2 with
// factor 3 gives a change of 4 and ends at 6.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}
ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
// Undoes the scaling by multiplying with the inverse: factor 4 becomes 0.25.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1 / _endX, 1 / _endY); }

RotateTo::RotateTo(float duration, float angle) : _angle(angle) { initWithDuration(duration); }
RotateTo* RotateTo::create(float duration, float angle) { return autoreleased(new RotateTo(duration, angle)); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns and keeps the sign: 725 becomes 5, and -370 becomes -10.
    _start = std::fmod(target->getRotation(), 360.0f);
    _turn = _angle - _start;
    // Picks the shorter way round: from 350 to 10 the turn is -340, corrected to 20, so the node
    // ends at 370. One correction is enough for target angles from -180 to 180.
    if (_turn > 180) _turn -= 360;
    if (_turn < -180) _turn += 360;
}
void RotateTo::update(float t) { _target->setRotation(_start + _turn * t); }
RotateTo* RotateTo::clone() const { return create(_duration, _angle); }

RotateBy::RotateBy(float duration, float angle) : _angle(angle) { initWithDuration(duration); }
RotateBy* RotateBy::create(float duration, float angle) { return autoreleased(new RotateBy(duration, angle)); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are kept here, unlike in RotateTo, so an angle of 720 really spins the node
    // twice.
    _start = target->getRotation();
}
void RotateBy::update(float t) { _target->setRotation(_start + _angle * t); }
RotateBy* RotateBy::clone() const { return create(_duration, _angle); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_angle); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
// The node's present opacity plays no part: a half-opaque node jumps to transparent at progress 0.
void FadeIn::update(float t) { _target->setOpacity(toChannel(255 * t)); }
FadeIn* FadeIn::clone() const { return create(_duration); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
void FadeOut::update(float t) { _target->setOpacity(toChannel(255 * (1 - t))); }
FadeOut* FadeOut::clone() const { return create(_duration); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(_duration); }

FadeTo::FadeTo(float duration, uint8_t opacity) : _to(opacity) { initWithDuration(duration); }
FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}
void FadeTo::update(float t) {
    // Works in both directions: from 200 to 100, progress 0.5 gives 150.
    _target->setOpacity(toChannel(float(_from) + (float(_to) - float(_from)) * t));
}
FadeTo* FadeTo::clone() const { return create(_duration, _to); }

namespace {
// The delta is a float so that it can be negative or fractional; toChannel turns the sum back into
// a byte.
uint8_t channelAt(uint8_t from, float delta, float t) { return toChannel(float(from) + delta * t); }
}  // namespace

TintTo::TintTo(float duration, Color3B color) : _to(color) { initWithDuration(duration); }
TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}
TintTo* TintTo::create(float duration, Color3B color) { return autoreleased(new TintTo(duration, color)); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintTo::update(float t) {
    // Every channel is computed from the color recorded at the start, not from the one set in the
    // previous frame.
    _target->setColor(Color3B{channelAt(_from.r, float(_to.r) - float(_from.r), t),
                              channelAt(_from.g, float(_to.g) - float(_from.g), t),
                              channelAt(_from.b, float(_to.b) - float(_from.b), t)});
}
TintTo* TintTo::clone() const { return create(_duration, _to); }

// The deltas are signed 16-bit values because a channel can change by anything from -255 to 255,
// which does not fit in a byte.
TintBy::TintBy(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
    : _deltaRed(deltaRed), _deltaGreen(deltaGreen), _deltaBlue(deltaBlue) {
    initWithDuration(duration);
}
TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintBy::update(float t) {
    _target->setColor(Color3B{channelAt(_from.r, _deltaRed, t), channelAt(_from.g, _deltaGreen, t),
                              channelAt(_from.b, _deltaBlue, t)});
}
TintBy* TintBy::clone() const { return create(_duration, _deltaRed, _deltaGreen, _deltaBlue); }
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(_duration, int16_t(-_deltaRed), int16_t(-_deltaGreen), int16_t(-_deltaBlue));
}

Blink::Blink(float duration, unsigned times) : _times(times) { initWithDuration(duration); }
Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Recorded so that stop can put it back, whatever phase the blinking is in.
    _originalVisible = target->isVisible();
}
void Blink::update(float t) {
    // Avoids dividing by zero; the node's visibility is then left as it is.
    if (_times == 0) return;
    float slice = 1.0f / static_cast<float>(_times);
    // Each blink is hidden in its first half and visible in its second: with 2 blinks a slice is
    // 0.5, so progress 0.1 hides the node and 0.3 shows it.
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // Must come before the base stop, which clears _target. Without it the node could stay hidden,
    // as progress 1 can fall on the start of a slice.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}
Blink* Blink::clone() const { return create(_duration, _times); }

// Spawn::reverse puts one of these in front of a shorter child to hold it back.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
DelayTime* DelayTime::clone() const { return create(_duration); }

}  // namespace engine
