// Enemy death: an enemy whose hit points ran out dies once, with its death
// effect, the end of its skill and status, and its drop (a mini-boss drops a
// bonus item instead); and the clear of a stage when every enemy is dead.
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "quest/QuestBattle.h"

namespace {

// deathEffectType: the small explosions end after 2 s, the big bang after 2.5 s.
constexpr int kDelayedExplosions = 1;
constexpr int kBigBang = 2;
constexpr float kDelayedExplosionsSeconds = 2;
constexpr float kBigBangSeconds = 2.5f;
constexpr float kDeathFadeSeconds = 0.5f;
// What a boss skill's owner's death does ("remain_type"): 0 ends a running
// skill, 0 and 2 clear a charging gauge.
constexpr int kRemainEndsSkill = 0;
// With 2 a skill already running outlives its owner; only a gauge still charging is cleared.
constexpr int kRemainClearsGauge = 2;
// Every defence-down mark (any column but 3).
constexpr int kAllDefenceDownMarks = 0;

// Stops whatever the enemy and its hit point display were running before fading them. It therefore
// has to come before the death effect timers are started on the enemy: called later, it would stop
// them and offDeathEffectFlag would not be reached.
void fadeOutStatus(EnemyStates& enemy) {
    enemy.endTarget();
    enemy.statesFlash();
    for (engine::Node* part : {static_cast<engine::Node*>(&enemy), static_cast<engine::Node*>(enemy.hpBar),
                               static_cast<engine::Node*>(enemy.hpMeter.get()), static_cast<engine::Node*>(enemy.hpLabel),
                               static_cast<engine::Node*>(enemy.hpEdgeLabel)}) {
        if (!part) continue;
        part->stopAllActions();
        part->runAction(engine::FadeOut::create(kDeathFadeSeconds));
    }
}

}  // namespace

// Returns true for an enemy that is dead, whether it died in this call or earlier, so the result
// doesn't tell a fresh kill. With `noReaction` the death neither triggers the boss skill check nor
// leaves an enemy drop.
bool QuestBattle::judgeEnemyDeath(EnemyStates* enemy, bool noReaction) {
    if (!enemy) return false;
    if (enemy->dead) return true;
    if (enemy->hp > 0) return false;

    const bool miniBoss = enemy->enemyType == enemy_type::kMiniBoss;
    // The check runs while `dead` is still false and before the skill state below is cleared, so a
    // skill that reacts to death still finds its owner's state intact.
    if (!noReaction && !miniBoss) enemySkillCheck(boss_skill_event::kDeath, enemy);
    if (BossSkillData* skill = enemy->bossSkill.get()) {
        if (skill->remainType == kRemainEndsSkill && skill->skillActive) {
            enemySkillFinish(skill);
        } else if ((skill->remainType == kRemainEndsSkill || skill->remainType == kRemainClearsGauge) &&
                   !skill->skillActive) {
            skill->chargeTime = 0;
            skill->effectTime = 0;
            enemy->setEnemySkillGeuge_value(0, false, boss_skill_gauge::kNone);
        }
    }

    // Set before the effects and the drop, so a further call for this enemy returns at the check
    // above and nothing is granted or counted twice.
    enemy->dead = true;
    if (enemy->getOpacity() == 255) fadeOutStatus(*enemy);
    tutorial.enemyDied(enemy);

    // The delayed callbacks hold this reference, which keeps the enemy alive until they have run
    // even if the battle lets go of it meanwhile.
    engine::RefPtr<EnemyStates> dying = enemy;
    if (enemy->deathEffectType == kDelayedExplosions) {
        enemy->deathEffectRunning = true;
        setDelayBleakEffect(enemy, true);
        enemy->runAction(engine::Sequence::create(engine::DelayTime::create(kDelayedExplosionsSeconds),
                                                  engine::CallFunc::create([this, dying] {
                                                      setEnemyDeathExplosion(dying.get());
                                                      offDeathEffectFlag(dying.get());
                                                  })));
    } else if (enemy->deathEffectType == kBigBang) {
        enemy->deathEffectRunning = true;
        setBigbangEffect(enemy, true);
        // Here the explosion starts at once and only the clean-up waits 2.5 s; with the delayed
        // explosions both wait 2 s.
        setEnemyDeathExplosion(enemy);
        enemy->runAction(engine::Sequence::create(engine::DelayTime::create(kBigBangSeconds),
                                                  engine::CallFunc::create([this, dying] {
                                                      offDeathEffectFlag(dying.get());
                                                  })));
    } else {
        setEnemyDeathExplosion(enemy);
    }

    removePoisonEffect(enemy, true);
    enemy->removeDefDownEffect(kAllDefenceDownMarks, true);
    enemy->ChargeRef(0);
    enemy->endTarget();
    enemy->endTargetLock();
    tapCombat.BallTargetDelete(enemy);

    if (miniBoss) {
        Bonusitem_Drop(enemy->getPosition());
        // An enemy is itself a BallSprite, so a mini-boss is deleted through the ball list. Its
        // position is used for the bonus item first.
        const engine::RefPtr<BallSprite> ball = dying;
        tapCombat.DeleteBallArray({&ball, 1}, delete_effect::kNone, true, true);
        phase.miniBossesLeft -= 1;
        setMiniBossLabel(phase.miniBossesLeft);
        return true;
    }
    // Recorded even when the enemy's own drop is skipped, because judgeEnemyAllDeath places the
    // party's drop here. Mini-bosses return earlier and never become the last enemy.
    stage.lastEnemy = enemy;
    if (!noReaction) dropEnemyDrop(enemy->getPosition(), enemy->dropCategoryId, enemy->dropId, enemy);
    return true;
}

// Ends either death effect: both are switched off without asking which one ran. The enemy is
// hidden but stays in its array.
void QuestBattle::offDeathEffectFlag(EnemyStates* enemy) {
    if (!enemy) return;
    setDelayBleakEffect(enemy, false);
    setBigbangEffect(enemy, false);
    enemy->deathEffectRunning = false;
    enemy->setVisible(false);
}

// Builds a new auto-released array, so changing it leaves `enemies` as it was. Placeholders are
// left out even when the dead are included.
engine::Array* QuestBattle::getEnableEnemyArray(bool includeDead) const {
    engine::Array* found = engine::Array::create();
    for (engine::Ref* object : *enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!enemy->placeholder && (includeDead || !enemy->dead)) found->addObject(enemy);
    }
    return found;
}

bool QuestBattle::judgeEnemyAllDeath() {
    if (!isAllEnemyDead()) return false;
    // The phase and the last enemy are taken before allEnemiesDead runs, so the drop depends on
    // the state at the kill and the enemy stays alive until its position is read.
    const bool tapPhase = phase.battlePhase == phase::kTapPhase;
    const engine::RefPtr<EnemyStates> lastKilled = stage.lastEnemy;
    allEnemiesDead();
    // The party's drop falls where its last enemy died.
    if (tapPhase && lastKilled)
        dropEnemyDrop(lastKilled->getPosition(), stage.partyDropCategoryId, stage.partyDropId, nullptr);
    return true;
}
