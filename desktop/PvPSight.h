// What the automatic player sees of a player-versus-player battle: the rival
// characters at the top with the hit-point meters under their icons, the two
// sides' hit-point gauges and the close button. Only what is drawn counts.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

struct RivalSighting {
    // Where the rival's picture shows (its centre), in design points.
    engine::Vec2 point;
    // How full its meter is, 0 to 1.
    float meterShare = 0;
    // The same rival in the next view.
    const void* identity = nullptr;
};

struct PvPView {
    // The rivals whose meters show, in drawing order.
    std::vector<RivalSighting> rivals;
    // The hit points each side's gauge shows.
    std::optional<int> allyHp;
    std::optional<int> rivalHp;
    std::optional<engine::Vec2> closeButton;

    // A gauge shows that its side has no hit points left.
    bool battleOver() const { return (allyHp && *allyHp <= 0) || (rivalHp && *rivalHp <= 0); }
};

// Reads the running scene; nothing when no player-versus-player battle runs
// or its rivals' gauge does not show at the top of the screen.
std::optional<PvPView> readPvPScreen();

}  // namespace desktop
