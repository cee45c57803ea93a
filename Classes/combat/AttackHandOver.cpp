// The tap combat's hand-overs to the party attack. Until the attack sequence
// is built, the attack that a run with chains starts spends them at once and
// the stop time after an attack follows; an attack ball that reaches its
// enemy deals its damage straight to the enemy's hit points.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"

void QuestBattle::doAttackPhase(float) {
    if (!turn.attackActive || tapCombat.chainRun().rengekiCount <= 0) return;
    turn.attackActive = false;
    tapCombat.attackFinished();
    resetChargeAttrCount();
    for (engine::Ref* member : *partyMembers) static_cast<CharaSprite*>(member)->removePower();
    turn.attackStopActive = true;
    turn.attackStopTimer = i_Attack_Stop_Time;
}

double QuestBattle::atkEnemyDmg(EnemyStates* enemy, int, float damage, float, bool, bool, bool) {
    if (!enemy || !(enemy->hp > 0) || !(damage > 0)) return 0;
    const double dealt = std::min(static_cast<double>(damage), static_cast<double>(enemy->hp));
    enemy->changeHP(dealt);
    return dealt;
}

bool QuestBattle::judgeEnemyAllDeath() {
    if (!isAllEnemyDead()) return false;
    allEnemiesDead();
    return true;
}

void QuestBattle::LowHPCheck() {}

void QuestBattle::launchBalkan(int, EnemyStates*) {}
