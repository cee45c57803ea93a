// The tap combat's hand-overs to the enemies' status: target marks end, and
// the per-frame status step of the tap phase, of which only the player's
// post-hit protection runs until poison, the shield display and the skill
// charge are built.
#include <algorithm>

#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"

void QuestBattle::allEnemyTargetEnd() {
    for (engine::Ref* object : *enemies) static_cast<EnemyStates*>(object)->targeted = false;
}

void QuestBattle::enemyStatusStep(float dt) {
    if (playerStatus) playerStatus->protectionTime = std::max(0.0f, playerStatus->protectionTime - dt);
}

void QuestBattle::enemySkillTimeCheck(float) {}
