// Rapid fire at a held target: while the finger holds an enemy (or a tapped
// mini-boss) and no chain is in hand, a vulcan shot flies at it every 0.2 s,
// faster under rapid-fire skills, until the finger leaves its height.
#include <algorithm>
#include <cmath>

#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/TapCombat.h"

namespace {
constexpr double kFireInterval = 0.2;
// The finger must stay within this height of the target.
constexpr float kHoldHeight = 50;
}  // namespace

void TapCombat::doHoldFire(float dt) {
    _targets.holdFireTimer = std::max(0.0f, _targets.holdFireTimer - dt);
    if (!_targets.holdTargetActive || _targets.holdFireTimer > 0 || _run.rengekiCount != 0) return;
    if (EnemyStates* target = _targets.holdTarget.get()) {
        if (std::fabs(_input.touchPoint.y - target->getPositionY()) > kHoldHeight || !(target->hp > 0)) {
            _targets.holdTargetActive = false;
            _targets.holdTarget.reset();
        } else {
            _battle.launchBalkan(_battle.tuning.balkanPower, target);
        }
    }
    const double rate = _battle.balkanRateProduct();
    _targets.holdFireTimer = static_cast<float>(rate > 0 ? kFireInterval / rate : kFireInterval);
}

void TapCombat::releaseHoldTarget() {
    _targets.holdTargetActive = false;
    if (_targets.holdTarget) BallTargetDelete(_targets.holdTarget.get());
    _targets.holdTarget.reset();
}
