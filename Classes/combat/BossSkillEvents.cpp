// Boss skill events: an event kicks the gauge of every matching skill whose
// kick timing it is, and fires every running skill whose start timing it is.
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kSkillTextSeconds = 2;
constexpr int kRingStartEffect = 1;

// The skill fires: its text, its rings, then its effect.
void fire(QuestBattle& battle, BossSkillData& skill) {
    if (skill.skillText && skill.skillTextEnable) battle.setMessage(*skill.skillText, kSkillTextSeconds, {});
    if (skill.startEffectType == kRingStartEffect && skill.owner) skill.owner->setBossSkillStartEffect();
    battle.enemySkillResult(&skill);
}

}  // namespace

void QuestBattle::enemySkillCheck(int event, EnemyStates* enemy) {
    for (engine::Ref* object : enemies->snapshot()) {
        auto* holder = static_cast<EnemyStates*>(object);
        if (!holder->bossSkill || (enemy && enemy != holder)) continue;
        // The effect may end the stage; the skill stays whole until it returns.
        engine::RefPtr<BossSkillData> held = holder->bossSkill;
        BossSkillData& skill = *held;
        // A used-up skill never starts again.
        const bool kicked =
            !skill.skillDisabled && !skill.skillCharging && skill.kickTiming == event && !holder->dead;
        if (kicked) {
            skill.skillCharging = true;
            skill.chargeTime = 0;
            // A skill that needs no charge and fires as soon as it is charged runs at once.
            if (skill.startTiming == boss_skill_event::kCreatedOrCharged && skill.kickTimeValue <= 0) {
                skill.skillActive = true;
                skill.effectTime = 0;
                fire(*this, skill);
            }
        } else if (skill.skillActive && skill.startTiming == event) {
            fire(*this, skill);
        }
    }
}
