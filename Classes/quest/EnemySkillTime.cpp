// The enemy skill time: the enemies' turn between two tap phases. It ends in
// the game over step when the party has fallen, in the next stage start when
// no enemy is left, and otherwise in the next turn.
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/core/Texture2D.h"
#include "quest/QuestBattle.h"

namespace {

enum EnemySkillStep { kWaitBeforeAttack, kEnemiesAttack, kWaitAfterAttack };
constexpr float kWaitBeforeAttackSeconds = 0.5f;
constexpr float kWaitAfterAttackSeconds = 1.5f;

}  // namespace

void QuestBattle::Start_EnemySkillTime() {
    phase.battlePhase = phase::kEnemySkillTime;
    setEnemySkillTimeSchedule(true);
    phase.phaseTimer = 0;
    phase.phaseStep = 0;
    for (engine::Ref* object : *enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (enemy->hp <= 0) continue;
        enemy->setPosition(enemy->homePosition);
        enemy->stopAllActions();
    }
}

void QuestBattle::doEnemySkillTime(float dt) {
    setEnemySkillTimeSchedule(true);
    phase.phaseTimer += dt;
    switch (phase.phaseStep) {
    case kWaitBeforeAttack:
        if (!turn.counterAttack && !(phase.phaseTimer > kWaitBeforeAttackSeconds)) return;
        phase.phaseTimer = 0;
        phase.phaseStep = kEnemiesAttack;
        return;
    case kEnemiesAttack:
        // No enemy attacks yet: the step only moves on.
        phase.phaseTimer = 0;
        phase.phaseStep = kWaitAfterAttack;
        return;
    default:
        if (phase.phaseTimer > kWaitAfterAttackSeconds) endEnemySkillTime();
    }
}

void QuestBattle::endEnemySkillTime() {
    const bool partyFell = playerStatus && playerStatus->hp <= 0 && !s_MutekiFlag;
    if (partyFell) {
        phase.phaseStep = 0;
        phase.resumeWithTurnStart = true;
        setGameOverStepSchedule(true);
    } else if (isAllEnemyDead()) {
        allEnemiesDead();
    } else {
        Start_TurnStart();
        phase.phaseTimer = 0;
        phase.phaseStep = 0;
    }
    setEnemySkillTimeSchedule(false);
}
