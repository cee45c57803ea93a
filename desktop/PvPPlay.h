// The automatic player of a player-versus-player battle. The characters
// fight by themselves; the player keeps one finger on the rival whose meter
// shows the least life, so that the volleys finish it, and slides the finger
// to another rival when that one has clearly less or the one under the finger
// falls. When a gauge shows that a side has no hit points left it lifts the
// finger and taps the close button. It reacts with the skill's reaction time.
#pragma once

#include <optional>
#include <vector>

#include "desktop/PlayerRandom.h"
#include "desktop/PlayerSkill.h"
#include "desktop/PvPSight.h"
#include "desktop/Touches.h"

namespace desktop {

class PvPPlay {
public:
    // The touches to make before the next frame while a player-versus-player
    // battle shows; nothing when none does. `elapsed`: seconds since the last call.
    std::optional<std::vector<Touch>> touchesBeforeFrame(double elapsed, const PlayerSkill& skill,
                                                         PlayerRandom& random);

    // A rival whose meter shows this much less than the one under the finger
    // draws the finger over.
    static constexpr float kSwitchMargin = 0.05f;
    // How long the player waits before tapping the close button again.
    static constexpr double kCloseRetrySeconds = 1.0;

private:
    // The rival to hold: the least life, the leftmost of equals; the one
    // already held unless another has clearly less.
    const RivalSighting* choose(const PvPView& view) const;
    void hold(const RivalSighting& rival, double elapsed, const PlayerSkill& skill, PlayerRandom& random,
              std::vector<Touch>& touches);
    void tapClose(engine::Vec2 button, double elapsed, const PlayerSkill& skill, PlayerRandom& random,
                  std::vector<Touch>& touches);
    void lift(std::vector<Touch>& touches);
    static double reaction(const PlayerSkill& skill, PlayerRandom& random);
    static Touch touchAt(Touch::Phase phase, engine::Vec2 point);

    bool _down = false;
    engine::Vec2 _fingerPoint;          // design points
    const void* _held = nullptr;        // the rival under the finger
    const void* _wanted = nullptr;      // the rival the player has decided on
    double _waited = 0;                 // seconds since the decision
    double _reaction = 0;               // seconds the decision takes to act on
    bool _closing = false;              // the player has seen the battle decided
    std::optional<double> _closeHeld;   // seconds the finger has rested on the close button
    double _sinceCloseTap = kCloseRetrySeconds;
};

}  // namespace desktop
