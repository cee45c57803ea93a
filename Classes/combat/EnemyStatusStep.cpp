// The enemies' status in the tap phase: the status step of every frame
// (poison, SkillPoison.cpp; the shield display's tick; the members' skill
// charge) and the end of the target marks when slow time ends.
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "host/HostGlobals.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"

namespace {

// The shield display ticks every 0.05 s of the clock.
constexpr float kShieldTickSeconds = 0.05f;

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
    poisonStep(t);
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
