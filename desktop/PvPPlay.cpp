#include "desktop/PvPPlay.h"

#include <algorithm>

#include "desktop/ScreenReader.h"

namespace desktop {

namespace {

// The one finger the player uses.
constexpr int kFingerId = 0;
// How long a finger rests on the close button for a tap.
constexpr double kTapHoldSeconds = 0.07;
// Nobody reacts faster than this.
constexpr double kQuickestReaction = 0.12;
// The finger lands this close to the middle of a rival's picture, and of the button.
constexpr double kRivalAimLimit = 40;
constexpr double kButtonAimSpread = 4;

engine::Vec2 scattered(engine::Vec2 point, double spread, double limit, PlayerRandom& random) {
    auto off = [&] { return float(std::clamp(random.bell(0, spread), -limit, limit)); };
    return point + engine::Vec2(off(), off());
}

}  // namespace

double PvPPlay::reaction(const PlayerSkill& skill, PlayerRandom& random) {
    return std::max(kQuickestReaction, random.bell(skill.reactionSeconds, skill.reactionSpread));
}

Touch PvPPlay::touchAt(Touch::Phase phase, engine::Vec2 point) {
    const engine::Vec2 surface = designToSurface(point);
    return {phase, kFingerId, surface.x, surface.y};
}

std::optional<std::vector<Touch>> PvPPlay::touchesBeforeFrame(double elapsed, const PlayerSkill& skill,
                                                              PlayerRandom& random) {
    std::optional<PvPView> view = readPvPScreen();
    if (!view) return std::nullopt;
    std::vector<Touch> touches;
    if (view->battleOver()) {
        // A pressed button shows its other picture: the finger still lifts.
        if (view->closeButton || _closeHeld)
            tapClose(view->closeButton.value_or(_fingerPoint), elapsed, skill, random, touches);
        return touches;
    }
    if (const RivalSighting* rival = choose(*view)) {
        hold(*rival, elapsed, skill, random, touches);
    } else {
        lift(touches);
        _wanted = nullptr;
    }
    return touches;
}

const RivalSighting* PvPPlay::choose(const PvPView& view) const {
    const RivalSighting* weakest = nullptr;
    const RivalSighting* held = nullptr;
    for (const RivalSighting& rival : view.rivals) {
        if (!(rival.meterShare > 0)) continue;
        if (_down && rival.identity == _held) held = &rival;
        if (!weakest || rival.meterShare < weakest->meterShare ||
            (rival.meterShare == weakest->meterShare && rival.point.x < weakest->point.x))
            weakest = &rival;
    }
    if (held && weakest->meterShare > held->meterShare - kSwitchMargin) return held;
    return weakest;
}

void PvPPlay::hold(const RivalSighting& rival, double elapsed, const PlayerSkill& skill, PlayerRandom& random,
                   std::vector<Touch>& touches) {
    if (rival.identity != _wanted) {
        _wanted = rival.identity;
        _waited = 0;
        _reaction = reaction(skill, random);
    } else {
        _waited += elapsed;
    }
    if ((_down && _held == _wanted) || _waited < _reaction) return;
    _fingerPoint = scattered(rival.point, skill.aimSpread, kRivalAimLimit, random);
    // A finger already down slides over; the battle follows it to the new rival.
    touches.push_back(touchAt(_down ? Touch::Phase::Moved : Touch::Phase::Began, _fingerPoint));
    _down = true;
    _held = _wanted;
}

void PvPPlay::tapClose(engine::Vec2 button, double elapsed, const PlayerSkill& skill, PlayerRandom& random,
                       std::vector<Touch>& touches) {
    _sinceCloseTap += elapsed;
    if (_closeHeld) {
        *_closeHeld += elapsed;
        if (*_closeHeld < kTapHoldSeconds) return;
        touches.push_back(touchAt(Touch::Phase::Ended, _fingerPoint));
        _down = false;
        _closeHeld.reset();
        _sinceCloseTap = 0;
        return;
    }
    if (!_closing) {
        // Seeing the battle decided, the player lets go of the rival and
        // takes a moment before reaching for the button.
        _closing = true;
        lift(touches);
        _wanted = nullptr;
        _waited = 0;
        _reaction = reaction(skill, random);
        return;
    }
    _waited += elapsed;
    if (_waited < _reaction || _sinceCloseTap < kCloseRetrySeconds) return;
    _fingerPoint = scattered(button, kButtonAimSpread, kButtonAimSpread * 2, random);
    touches.push_back(touchAt(Touch::Phase::Began, _fingerPoint));
    _down = true;
    _closeHeld = 0.0;
}

void PvPPlay::lift(std::vector<Touch>& touches) {
    if (!_down) return;
    touches.push_back(touchAt(Touch::Phase::Ended, _fingerPoint));
    _down = false;
    _held = nullptr;
}

}  // namespace desktop
