// The next stage start: one step per frame once its time has come. The first
// stage starts with the phase timer at 999, so its steps run on consecutive
// frames; a later stage's steps take about 2 s.
#include <limits>

#include "combat/EnemyStates.h"
#include "host/HostChannel.h"
#include "presentation/BackGround.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kAlways = -std::numeric_limits<float>::infinity();
constexpr float kBlackMaskOffSeconds = 0.5f;

struct StageStartStep {
    // The step runs once the phase timer is past this.
    float after;
    // A further condition, or null.
    bool (*ready)(const QuestBattle&);
    void (*run)(QuestBattle&);
};

}  // namespace

void QuestBattle::doNextStageStart(float dt) {
    static constexpr StageStartStep kSteps[] = {
        // The tutorial's stage start event; its message window holds the stage start.
        {kAlways, nullptr, [](QuestBattle& b) {
             if (b.tutorial.holdsStageStart()) b.phase.phaseStep = 0;
         }},
        {0.0f, [](const QuestBattle& b) { return !b.isDeathEffectEnable(); },
         [](QuestBattle& b) { b.stageStart(); }},
        {0.0f, nullptr, [](QuestBattle&) {}},
        {0.5f, nullptr, [](QuestBattle&) {}},
        {1.0f, nullptr, [](QuestBattle& b) { b.setUpStageParty(); }},
        {1.5f, nullptr, [](QuestBattle& b) { b.bossCheckOrStageBanner(); }},
        {2.0f, nullptr, [](QuestBattle& b) { b.leaveStageStart(); }},
    };

    phase.phaseTimer += dt;
    if (phase.phaseStep < 0 || phase.phaseStep >= static_cast<int>(std::size(kSteps))) return;
    const StageStartStep& step = kSteps[phase.phaseStep];
    if (!(phase.phaseTimer > step.after) || (step.ready && !step.ready(*this))) return;
    // A step may choose another next step.
    phase.phaseStep += 1;
    step.run(*this);
}

void QuestBattle::setUpStageParty() {
    appendBattleLog(host::nextStageLine(stage.stageNo));
    MakeTurn_EnemyParty(stage.partyId, false);
    setSkillDefDownEffects();
}

void QuestBattle::leaveStageStart() {
    if (background && background->bossAreaShown) {
        background->BossEriaChange(false);
        background->BlackMaskChange(false, kBlackMaskOffSeconds);
        background->bossAreaShown = false;
    }
    Start_TurnStart();
    phase.phaseTimer = 0;
    phase.phaseStep = 0;
    setNextStageStartSchedule(false);
}

bool QuestBattle::isDeathEffectEnable() const {
    for (engine::Ref* object : *enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (!enemy->placeholder && enemy->deathEffectRunning) return true;
    }
    return false;
}
