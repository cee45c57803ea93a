// How the automatic player answers the battle's dialogs and uses its member
// skills, from what it sees (DialogSight): a member whose skill-ready mark
// shows is tapped while the field is live, and the skill confirmation is
// confirmed; at game over it pays to continue when the dialog offers it.
// When the currency is short it presses buy once in the battle and waits
// while the host's shop is open (the dialog closes when the host brings the
// player back); short again after the shop, or when no shop takes it away
// within kShopPatienceSeconds, it gives up and confirms giving up. Any other
// window (the pause menu, a message) is answered with its first button. Each
// press comes after a human reaction time; a press that changed nothing is
// tried again after a while.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "desktop/DialogSight.h"
#include "engine/base/Geometry.h"

namespace desktop {

// The button of `window` the player presses (0 first, 1 second), or none;
// `shopVisited` tells that it has been to the shop in this battle.
std::optional<size_t> chooseButton(const OpenWindow& window, bool shopVisited);

class DialogPlay {
public:
    // Seconds before the player tries again a press that changed nothing.
    static constexpr double kRetrySeconds = 1.0;
    // After answering a window the player watches what follows (a skill's
    // button blink and cut-in) before it taps a member again.
    static constexpr double kWatchAfterWindowSeconds = 2.5;
    // Seconds the player waits, after pressing buy, for the shop to take it
    // away from the dialog before it stops hoping for one.
    static constexpr double kShopPatienceSeconds = 10.0;

    // Looks at the screen before a frame, `elapsed` seconds after the last
    // look; `fieldLive` tells that balls are in play. Returns where to tap
    // now, if anywhere; `reaction` draws a reaction time.
    std::optional<engine::Vec2> tapBeforeFrame(double elapsed, bool fieldLive, const std::function<double()>& reaction);
    // A window shows: the player attends to it, not to the field.
    bool dialogShowing() const { return _showing; }

private:
    // Waits while the shop is open; false once the player is back at the battle.
    bool awayInShop(const DialogView& view, double elapsed);

    // What the player is looking at, to time its reaction to a new sight.
    std::string _sight;
    double _seenSeconds = 0;
    double _reaction = 0;
    double _sincePress = kRetrySeconds;
    double _sinceWindowPress = kWatchAfterWindowSeconds;
    bool _showing = false;
    bool _shopVisited = false;
    // Seconds since buy was pressed, while the dialog it was pressed on stays open.
    std::optional<double> _inShop;
};

}  // namespace desktop
