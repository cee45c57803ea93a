// How the automatic player answers the battle's dialogs and uses its member
// skills, from what it sees (DialogSight): a member whose skill-ready mark
// shows is tapped while the field is live, and the skill confirmation is
// confirmed; at game over it pays to continue when the dialog offers it and
// gives up when the currency is short (it never visits the shop), then
// confirms giving up; any other window (the pause menu, a message) is
// answered with its first button. Each press comes after a human reaction
// time; a press that changed nothing is tried again after a while.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "desktop/DialogSight.h"
#include "engine/base/Geometry.h"

namespace desktop {

// The button of `window` the player presses (0 first, 1 second), or none.
std::optional<size_t> chooseButton(const OpenWindow& window);

class DialogPlay {
public:
    // Seconds before the player tries again a press that changed nothing.
    static constexpr double kRetrySeconds = 1.0;
    // After answering a window the player watches what follows (a skill's
    // button blink and cut-in) before it taps a member again.
    static constexpr double kWatchAfterWindowSeconds = 2.5;

    // Looks at the screen before a frame, `elapsed` seconds after the last
    // look; `fieldLive` tells that balls are in play. Returns where to tap
    // now, if anywhere; `reaction` draws a reaction time.
    std::optional<engine::Vec2> tapBeforeFrame(double elapsed, bool fieldLive, const std::function<double()>& reaction);
    // A window shows: the player attends to it, not to the field.
    bool dialogShowing() const { return _showing; }

private:
    // What the player is looking at, to time its reaction to a new sight.
    std::string _sight;
    double _seenSeconds = 0;
    double _reaction = 0;
    double _sincePress = kRetrySeconds;
    double _sinceWindowPress = kWatchAfterWindowSeconds;
    bool _showing = false;
};

}  // namespace desktop
