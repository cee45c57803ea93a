#include "desktop/AutoPlayer.h"

#include <algorithm>

#include "desktop/TapChoice.h"
#include "engine/core/Director.h"

namespace desktop {

namespace {

// How long a finger rests on the glass for a tap, and on a mini-boss.
constexpr double kTapHoldSeconds = 0.07;
constexpr double kTapHoldSpread = 0.015;
constexpr double kMiniBossHoldShortest = 0.8;
constexpr double kMiniBossHoldLongest = 1.6;
// Nobody reacts or taps again faster than this.
constexpr double kQuickestReaction = 0.12;
constexpr double kQuickestTapGap = 0.08;
// The prompt is a big target: the finger lands near its middle.
constexpr double kPromptAimSpread = 6;

}  // namespace

AutoPlayer::AutoPlayer(uint64_t seed, double skill) : _skill(PlayerSkill::at(skill)), _random(seed) {}

double AutoPlayer::frameSeconds() {
    const engine::Director* director = engine::Director::getInstance();
    float step = director->getFixedFrameStep();
    return step > 0 ? double(step) : director->getAnimationInterval();
}

double AutoPlayer::reactionSeconds() {
    return std::max(kQuickestReaction, _random.bell(_skill.reactionSeconds, _skill.reactionSpread));
}

double AutoPlayer::tapHoldSeconds() { return std::max(0.0, _random.bell(kTapHoldSeconds, kTapHoldSpread)); }

std::vector<Touch> AutoPlayer::touchesBeforeFrame() {
    const double elapsed = _started ? frameSeconds() : 0;
    _started = true;
    _sinceTap += elapsed;

    ScreenView view = readScreen();
    _sight.update(view.targets, elapsed, [this] { return reactionSeconds(); });
    std::vector<Touch> touches = _fingers.step(elapsed, _sight, _skill);

    if (view.endPrompt) {
        tapEndPrompt(*view.endPrompt, elapsed, touches);
        return touches;
    }
    _promptSeen.reset();
    playTapPhase(touches);
    return touches;
}

void AutoPlayer::tapEndPrompt(engine::Vec2 prompt, double elapsed, std::vector<Touch>& touches) {
    if (!_promptSeen) {
        _promptSeen = 0;
        _promptReaction = reactionSeconds();
    } else {
        *_promptSeen += elapsed;
    }
    if (*_promptSeen < _promptReaction || _sinceTap < _nextTapGap || !_fingers.hasFreeFinger()) return;
    engine::Vec2 point(float(_random.bell(prompt.x, kPromptAimSpread)), float(_random.bell(prompt.y, kPromptAimSpread)));
    press(point, tapHoldSeconds(), std::nullopt, touches);
    _nextTapGap = kPromptRetrySeconds;
}

void AutoPlayer::playTapPhase(std::vector<Touch>& touches) {
    if (_sinceTap < _nextTapGap || !_fingers.hasFreeFinger()) return;
    std::vector<const Track*> balls;
    const Track* miniBoss = nullptr;
    for (const Track& track : _sight.tracks()) {
        if (!track.noticed()) continue;
        if (track.sighting.kind != TargetKind::MiniBoss) balls.push_back(&track);
        else if (!miniBoss) miniBoss = &track;
    }
    // One thumb keeps a mini-boss under fire while the other breaks balls.
    if (miniBoss && !_fingers.isFollowingAny()) {
        press(aimAt(*miniBoss, _skill, _random), _random.between(kMiniBossHoldShortest, kMiniBossHoldLongest),
              miniBoss->id, touches);
        return;
    }
    const Track* ball = chooseBall(balls, _lastElement, _skill, _random);
    if (!ball) return;
    _lastElement = ball->sighting.element;
    press(aimAt(*ball, _skill, _random), tapHoldSeconds(), std::nullopt, touches);
}

void AutoPlayer::press(engine::Vec2 point, double holdSeconds, std::optional<int> follow,
                       std::vector<Touch>& touches) {
    std::optional<Touch> touch = _fingers.press(point, holdSeconds, follow);
    if (!touch) return;
    touches.push_back(*touch);
    _sinceTap = 0;
    _nextTapGap = std::max(kQuickestTapGap, _random.bell(_skill.tapGapSeconds, _skill.tapGapSeconds * 0.2));
}

}  // namespace desktop
