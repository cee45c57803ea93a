// Damage to enemies: the damage a hit comes to (weak element, defence,
// poison bonus) and its application (the number shown, the totals of the
// result report, the battle log line, the hit points and death), and the
// looks of an attack ball's hit: the finishing blow's slow motion and the
// weak-element ring.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "combat/BossSkillData.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillValue.h"
#include "engine/actions/Actions.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/Sound.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"

namespace {

using namespace skill_store;

// A twin attack ball carries this damage and deals nothing.
constexpr float kNoDamage = -1;
constexpr float kFixedLabelScale = 0.5f;
constexpr float kWeakLabelScale = 1.2f;
constexpr float kLabelScale = 1.0f;
// Labels of successive hits on one enemy fly out this many degrees apart.
constexpr int kLabelFanDegrees = 45;
constexpr float kShakeSeconds = 0.5f;
constexpr int kHitSound = 10;

// The finishing blow: when a ball comes this close below its target, time
// runs at this rate until the attack ends; the spin of the balls slows to
// this period.
constexpr float kSlowMotionReach = 100;
constexpr float kSlowMotionRate = 0.07f;
constexpr float kSlowMotionScaledSeconds = 100;
constexpr float kSlowMotionSpin = 1.5f;
constexpr int kSlowMotionSound = 15;

// The weak-element ring moves round its target by this angle per hit.
constexpr double kWeakRingStep = 3.8955748904513436;
constexpr float kFullTurn = static_cast<float>(2 * std::numbers::pi);
constexpr float kWeakRingDistance = 75;

// A whole damage as a count for the totals; beyond the counter's range it saturates.
uint64_t damageCount(double damage) {
    constexpr double kLimit = static_cast<double>(std::numeric_limits<uint64_t>::max());
    if (!(damage > 0)) return 0;
    return damage >= kLimit ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(damage);
}

// The enemy's index among the stage enemies, else among the flying enemies.
int enemyIndex(const QuestBattle& battle, const EnemyStates* enemy) {
    const long index = battle.enemies->indexOfObject(enemy);
    if (index >= 0) return static_cast<int>(index);
    return static_cast<int>(std::max(0L, battle.tapCombat.miniBosses().indexOfObject(enemy)));
}

}  // namespace

double QuestBattle::atkEnemyDmgCal(EnemyStates* enemy, int element, double damage, bool ignoreDefence,
                                   bool noPoisonBonus) {
    if (!enemy) return 0;
    if (enemy->element == element) damage = damage + damage;
    float defenceRate = 1;
    if (enemy->element >= 0 && enemy->element < kRows)
        for (float rate : skillStore.enemyDefenceRate[enemy->element]) defenceRate *= rate;
    const double defence = ignoreDefence ? 0 : static_cast<double>(enemy->getDef()) * defenceRate;
    float bonus = 1;
    for (const auto& [key, object] : skillStore.conditionalSkillValues->items()) {
        const auto* skill = static_cast<const SkillValue*>(object);
        if (!skill || skill->effect != kEffectConditionalAttack || static_cast<int>(skill->value) != kAgainstPoisoned ||
            !skill->appliesTo(element))
            continue;
        if (enemy->poisoned && !noPoisonBonus && skill->value2 != 1) bonus = static_cast<float>(bonus * skill->value2);
    }
    const double result = std::trunc(damage * bonus - defence + 0.5);
    return result > 0 ? result : 0;
}

double QuestBattle::atkEnemyDmg(EnemyStates* enemy, int element, float damage, float labelY, bool fixed,
                                bool noReaction, bool ignoreDefence) {
    if (!enemy || damage == kNoDamage) return 0;
    double result = fixed ? damage : std::max(1.0, atkEnemyDmgCal(enemy, element, damage, ignoreDefence, false));
    const int shown = truncateToInt(result);

    float labelScale = kFixedLabelScale;
    if (!fixed) {
        labelScale = kLabelScale;
        if (enemy->element == element) {
            labelScale = kWeakLabelScale;
            setWeakElementEffect_Label(enemy->getPosition(), enemyIndex(*this, enemy));
        }
        if (sound) sound->Effect(kHitSound);
    }
    setDamageLabelEffect(this, {enemy->getPositionX(), labelY}, shown, element,
                         enemy->damageLabelCount * kLabelFanDegrees, labelScale);
    enemy->damageLabelCount += 1;
    // A ball still flying at an enemy that died shows its number and deals nothing.
    if (enemy->dead) return 0;

    skillcheck_party(4, enemy->element, shown);
    if (!noReaction) enemySkillCheck(boss_skill_event::kHit, enemy);
    if (result > 0) {
        const uint64_t dealt = damageCount(result);
        results.totalDamage += dealt;
        if (element >= Element_First && element <= Element_Last) results.elementDamage[element - 1] += dealt;
        if (i_game_Type == game_type::kChallenge) reloadChallengeScore();
        appendBattleLog(host::enemyDamageLine(
            EnemyStates::getEnemyFileName(enemy->enemyType, enemy->element, enemy->enemyNumber, false), shown));
    }

    if (enemy->enemyType == enemy_type::kMiniBoss) ShakeSprite_Moveing(enemy, kShakeSeconds);
    else ShakeSprite(enemy, kShakeSeconds);
    enemy->changeHP(result);
    enemy->statesFlash();
    if (enemy->raidEnemy) stage.raidStartHp = truncateToInt(enemy->hp);
    if (!enemy->targetLocked) enemy->endTarget();
    judgeEnemyDeath(enemy, noReaction);
    return result;
}

void QuestBattle::finishingSlowMotion(BallSprite* ball) {
    if (!attack.finisher || !ball || ball->balkanShot || !ball->target || !onBossStage()) return;
    const EnemyStates* target = ball->target.get();
    if (target->enemyType == enemy_type::kMiniBoss) return;
    if (!(ball->getPositionY() > target->getPositionY() - kSlowMotionReach)) return;

    for (engine::Ref* object : tapCombat.balls()) {
        auto* flying = static_cast<BallSprite*>(object);
        if (!flying->playerBall || !flying->spinning) continue;
        flying->stopAllActions();
        flying->setOpacity(255);
        flying->setScaleX(flying->getScaleY());
        flying->runAction(BallSprite::getRotateAnime(kSlowMotionSpin, flying->getScaleY(), flying->getScaleY()));
    }
    if (sound) {
        sound->pauseBGM();
        sound->Effect(kSlowMotionSound);
    }
    turn.speedChangeActive = true;
    turn.speedChangeFactor = kSlowMotionRate;
    turn.speedChangeRemaining = kSlowMotionScaledSeconds;
    attack.finisher = false;
    attack.finisherMusicPaused = true;
}

void QuestBattle::showWeakHit(EnemyStates* target, int element) {
    if (!target) return;
    attack.weakHitAngle = static_cast<float>(attack.weakHitAngle + kWeakRingStep);
    if (attack.weakHitAngle >= kFullTurn) attack.weakHitAngle -= kFullTurn;
    const engine::Vec2 offset(kWeakRingDistance * std::cos(attack.weakHitAngle),
                              kWeakRingDistance * std::sin(attack.weakHitAngle));
    setWeakElementEffect(target->getPosition() + offset, element);
}
