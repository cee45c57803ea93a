// How the automatic player follows a tutorial's pointing finger, as a new
// player would. It sees the finger (the picture "yubi.png" shown in the
// battle layer, which hangs from its tip beside what it points at), picks
// out the ball or mini-boss in view nearest the tip, follows that one with
// its eyes and taps it after a human reaction time; with nothing in view by
// the tip it taps the tip itself. While the finger shows, the player taps
// nothing else. A tap that changed nothing is tried again after a while.
// (The tutorial's message windows are answered with their OK button like
// every window, by DialogPlay.)
#pragma once

#include <functional>
#include <optional>

#include "desktop/PlayerRandom.h"
#include "desktop/PlayerSkill.h"
#include "desktop/SightTracker.h"
#include "engine/base/Geometry.h"

namespace desktop {

// Where the tip of the tutorial's pointing finger shows, in design points;
// nothing when no finger shows.
std::optional<engine::Vec2> readPointingFinger();

class TutorialPlay {
public:
    // Seconds before the player taps again at a finger that stayed where it was.
    static constexpr double kRetrySeconds = 1.0;
    // The finger points at a thing in view only this near its tip.
    static constexpr float kPointingReach = 90;

    // Looks at the screen before a frame, `elapsed` seconds after the last
    // look; returns where to tap now, if anywhere. `reaction` draws a
    // reaction time.
    std::optional<engine::Vec2> tapBeforeFrame(double elapsed, const SightTracker& sight, const PlayerSkill& skill,
                                               PlayerRandom& random, const std::function<double()>& reaction);
    // The finger shows: the player does what it points at and nothing else.
    bool guiding() const { return _tip.has_value(); }

private:
    // The finger came to a new place: the player takes in what it points at.
    void noticeNewPlace(engine::Vec2 tip, const SightTracker& sight, const std::function<double()>& reaction);

    std::optional<engine::Vec2> _tip;  // where the tip was when the player took it in
    std::optional<int> _pointedTrack;  // the thing in view it points at
    double _seenSeconds = 0;
    double _reaction = 0;
    double _sincePress = kRetrySeconds;
};

}  // namespace desktop
