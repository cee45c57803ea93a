// One autoplayed battle of a script for one seed, from its settings to its
// nativeEnd, drawing nothing: what a worker of `battle simulate` plays for
// each seed, battle after battle in one process, as a host plays them. It
// runs the loop of `battle run --autoplay` (BattleLoop), so a seed gives the
// same record in both.
#pragma once

#include "desktop/BattleRecord.h"
#include "desktop/HostScript.h"

namespace desktop {

// Plays the script's first battle with `seed` in place of the script's seed
// and the automatic player at `skill`, for at most `frameLimit` frames, then
// ends it with nativeEnd. Installs the null drawing backend, of the script's
// surface size, when the director has no backend. Host commands are dropped.
BattleRecord playAutoplayedBattle(const HostScript& script, int seed, double skill, int frameLimit);

}  // namespace desktop
