// The enemies' status in the tap phase: the status step of every frame
// (poison, the shield display's tick, the members' skill charge) and the end
// of the target marks when slow time ends.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"

namespace {

// Poison: each tick hits every living stage enemy for its fixed damage, at least 1.
constexpr int kPoisonElement = 0;
constexpr int kPoisonPuffs = 8;
constexpr float kPoisonPuffPeriod = 0.125f;
constexpr int kMinimumPoisonDamage = 1;
// The shield display ticks every 0.05 s of the clock.
constexpr float kShieldTickSeconds = 0.05f;

bool isLiving(const EnemyStates& enemy) { return !enemy.dead && enemy.hp > 0; }

// One tick per poison column whose interval ran out; true when an enemy was hit.
bool poisonTick(QuestBattle& battle, float t) {
    bool hit = false;
    for (skill_store::PoisonSlot& slot : battle.skillStore.poisonSlots) {
        if (slot.damage == 0) continue;
        slot.timer += t;
        if (!(slot.timer > slot.interval)) continue;
        const float damage = static_cast<float>(std::max(kMinimumPoisonDamage, truncateToInt(slot.damage)));
        for (engine::Ref* object : battle.enemies->snapshot()) {
            auto* enemy = static_cast<EnemyStates*>(object);
            if (!isLiving(*enemy)) continue;
            battle.atkEnemyDmg(enemy, kPoisonElement, damage, enemy->getPositionY(), true, false, false);
            hit = true;
        }
        slot.timer -= slot.interval;
    }
    return hit;
}

void poisonStep(QuestBattle& battle, float t) {
    if (battle.turn.attackActive || battle.turn.attackStopActive || battle.phase.miniBossStage) return;
    if (!poisonTick(battle, t)) return;
    for (engine::Ref* object : *battle.enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!isLiving(*enemy)) continue;
        battle.setPoisonEffect(enemy, kPoisonPuffs, kPoisonPuffPeriod);
        enemy->poisoned = true;
    }
    battle.judgeEnemyAllDeath();
}

void shieldDisplayStep(QuestBattle& battle, float c) {
    float& timer = battle.enemyStatus.shieldTickTimer;
    timer += c;
    if (!(timer > kShieldTickSeconds)) return;
    if (battle.shields) battle.shields->update(timer);
    timer = 0;
}

// The member skill gauges stand still while the field is frozen for an
// attack, in the stop after it, and while a slow or time-stop skill runs.
void skillChargeStep(QuestBattle& battle, float t) {
    const SkillModifierStore& store = battle.skillStore;
    if (battle.turn.attackActive || battle.turn.attackStopActive || store.skillSlowActive || store.skillStopActive)
        return;
    for (engine::Ref* member : *battle.partyMembers) static_cast<CharaSprite*>(member)->chargeSkillPower(t);
}

}  // namespace

void QuestBattle::enemyStatusStep(float t, float c) {
    poisonStep(*this, t);
    shieldDisplayStep(*this, c);
    skillChargeStep(*this, t);
}

void QuestBattle::allEnemyTargetEnd() {
    if (!i_ButtonAttackEnable) return;
    auto endTarget = [](EnemyStates* enemy) {
        if (!enemy->targeted) return;
        enemy->endTarget();
        enemy->statesFlash();
    };
    for (engine::Ref* object : *enemies)
        if (auto* enemy = static_cast<EnemyStates*>(object); enemy->hp > 0) endTarget(enemy);
    for (engine::Ref* object : tapCombat.miniBosses())
        if (auto* miniBoss = dynamic_cast<EnemyStates*>(object)) endTarget(miniBoss);
}
