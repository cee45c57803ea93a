#include "desktop/AutoPlayer.h"

#include <algorithm>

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
    // The player-versus-player battle has a player of its own.
    if (std::optional<std::vector<Touch>> pvp = _pvp.touchesBeforeFrame(elapsed, _skill, _random)) return *pvp;

    const ScreenView& view = _screen.read();
    _sight.update(view.targets, elapsed, [this] { return reactionSeconds(); });
    std::vector<Touch> touches = _fingers.step(elapsed, _sight, _skill);

    if (view.endPrompt) {
        tapEndPrompt(*view.endPrompt, elapsed, touches);
        return touches;
    }
    _promptSeen.reset();
    // Dialogs and ready member skills come before the balls.
    if (std::optional<engine::Vec2> point =
            _dialogs.tapBeforeFrame(elapsed, !view.targets.empty(), [this] { return reactionSeconds(); })) {
        press(*point, tapHoldSeconds(), std::nullopt, touches);
        return touches;
    }
    if (_dialogs.dialogShowing()) return touches;
    // A tutorial's pointing finger leads the player while it shows.
    if (std::optional<engine::Vec2> point = _tutorial.tapBeforeFrame(elapsed, _sight, _skill, _random,
                                                                     [this] { return reactionSeconds(); })) {
        press(*point, tapHoldSeconds(), std::nullopt, touches);
        return touches;
    }
    if (_tutorial.guiding()) return touches;
    if (chainInHand(view).waiting) _waitedSeconds += elapsed;
    else _waitedSeconds = 0;
    playTapPhase(view, touches);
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

ChainInHand AutoPlayer::chainInHand(const ScreenView& view) const {
    // The chain display names the colour; without it the player remembers
    // the colour it last went for.
    int element = view.chain && view.chain->element != 0 ? view.chain->element : _lastElement;
    return {element, !view.spentBalls.empty()};
}

void AutoPlayer::playTapPhase(const ScreenView& view, std::vector<Touch>& touches) {
    // The field stands still while the party attacks: a tap would do nothing.
    if (view.partyAttacking || _sinceTap < _nextTapGap || !_fingers.hasFreeFinger()) return;
    std::vector<const Track*> targets;
    const Track* miniBoss = nullptr;
    for (const Track& track : _sight.tracks()) {
        if (!track.noticed()) continue;
        if (track.sighting.kind != TargetKind::MiniBoss) targets.push_back(&track);
        else if (!miniBoss) miniBoss = &track;
    }
    // One thumb keeps a mini-boss under fire while the other breaks balls.
    if (miniBoss && !_fingers.isFollowingAny()) {
        press(aimAt(*miniBoss, _sight.tracks(), _skill, _random),
              _random.between(kMiniBossHoldShortest, kMiniBossHoldLongest), miniBoss->id, touches);
        return;
    }
    const bool patient = _waitedSeconds < _skill.patienceSeconds;
    const Track* target = chooseTarget(targets, chainInHand(view), patient, _skill, _random);
    if (!target) return;
    if (target->sighting.kind == TargetKind::Ball) _lastElement = target->sighting.element;
    press(aimAt(*target, _sight.tracks(), _skill, _random), tapHoldSeconds(), std::nullopt, touches);
}

void AutoPlayer::press(engine::Vec2 point, double holdSeconds, std::optional<int> follow,
                       std::vector<Touch>& touches) {
    std::optional<Touch> touch = _fingers.press(point, holdSeconds, follow);
    if (!touch) return;
    touches.push_back(*touch);
    _sinceTap = 0;
    _waitedSeconds = 0;
    _nextTapGap = std::max(kQuickestTapGap, _random.bell(_skill.tapGapSeconds, _skill.tapGapSeconds * 0.2));
}

}  // namespace desktop
