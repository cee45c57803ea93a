// Boss skill events: an event starts the gauge of every matching skill whose
// kick timing it is.
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

void QuestBattle::enemySkillCheck(int event, EnemyStates* enemy) {
    for (engine::Ref* object : enemies->snapshot()) {
        auto* holder = static_cast<EnemyStates*>(object);
        if (!holder->bossSkill || (enemy && enemy != holder)) continue;
        BossSkillData& skill = *holder->bossSkill;
        // A used-up skill never starts again.
        if (skill.skillDisabled || skill.skillCharging || skill.kickTiming != event || holder->dead) continue;
        skill.skillCharging = true;
        skill.chargeTime = 0;
        // A skill that needs no charge and fires as soon as it is charged is active at once.
        if (skill.startTiming == boss_skill_event::kCreatedOrCharged && skill.kickTimeValue <= 0) {
            skill.skillActive = true;
            skill.effectTime = 0;
        }
    }
}
