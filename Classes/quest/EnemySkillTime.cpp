// The enemy skill time: the enemies' turn between two tap phases. After a
// short wait every enemy attacks the party; 1.5 s later the turn ends in the
// game over step when the party has fallen (unless a 1UP revives it), in the
// next stage start when no enemy is left, and otherwise in the next turn.
#include "combat/EnemyStates.h"
#include "combat/EnemyStatusState.h"
#include "combat/EnemyTurnAttacks.h"
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/Element_Number.h"

namespace {

enum EnemySkillStep { kWaitBeforeAttack, kEnemiesAttack, kWaitAfterAttack };
constexpr float kWaitBeforeAttackSeconds = 0.5f;
constexpr float kWaitAfterAttackSeconds = 1.5f;
// Member skills that fire as the enemy turn starts (their timing).
constexpr int kEnemyTurnSkillTiming = 2;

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
    enemyStatus.enemySkillMode = enemy_skill_mode::kEnemyTurn;
    skillcheck_party(kEnemyTurnSkillTiming, Element_All, 0);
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
        enemy_turn::attackParty(*this);
        phase.phaseTimer = 0;
        phase.phaseStep = kWaitAfterAttack;
        return;
    default:
        if (phase.phaseTimer > kWaitAfterAttackSeconds) endEnemySkillTime();
    }
}

void QuestBattle::endEnemySkillTime() {
    const bool partyFell = playerStatus && playerStatus->hp <= 0 && !s_MutekiFlag;
    // A 1UP brings the party back, and the battle goes on as if it had not fallen.
    if (partyFell && !reviveWithOneUp()) {
        phase.phaseStep = 0;
        phase.resumeWithTurnStart = true;
        setGameOverStepSchedule(true);
    } else if (!judgeEnemyAllDeath()) {
        Start_TurnStart();
        phase.phaseTimer = 0;
        phase.phaseStep = 0;
    }
    setEnemySkillTimeSchedule(false);
}
