// The hand-over when every enemy of the stage is dead: the tap phase or the
// enemy skill time closes and the next stage starts.
#include <cstdint>

#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"

void QuestBattle::allEnemiesDead() {
    switch (phase.battlePhase) {
    case phase::kTapPhase:
        End_TapPhase();
        stage.stageIndex += 1;
        phase.phaseTimer = 0;
        phase.phaseStep = 0;
        results.coinTotal = clampToInt(int64_t{results.coinTotal} + stage.partyCoin);
        results.expTotal = clampToInt(int64_t{results.expTotal} + stage.partyExp);
        break;
    case phase::kEnemySkillTime:
        phase.battlePhase = phase::kTurnStart;
        setEnemySkillTimeSchedule(false);
        stage.stageIndex += 1;
        phase.phaseTimer = 0;
        phase.phaseStep = 0;
        break;
    default:
        return;
    }
    setNextStageStartSchedule(true);
}
