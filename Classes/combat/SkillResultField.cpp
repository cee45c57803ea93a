// Skill effects on the field: enemy balls change their element, also those
// launched later (3) or only those in flight (36); one rapid-fire volley
// (26); mini-bosses turn into bonus items (31); enemy balls break into
// chains (32); a chain of the owner's element is counted (33).
#include "combat/AttackData.h"
#include "combat/CharaSprite.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

using namespace skill_store;

constexpr int kNoElementChange = -1;
// A skill's chain that no member carries attacks as the leader's element
// attacks do: from the gauge line with a third of the leader's attack.
const engine::Vec2 kLeaderAttackStart(320, 235);
constexpr int kLeaderAttackDivisor = 3;
constexpr float kLeaderAttackFactor = 1;

void setElementChanges(QuestBattle& battle, const SkillData& skill, int replacement) {
    forEachRow(skill.target_attr, [&](size_t row) {
        battle.ballLauncher.setBallElementChange(static_cast<int>(row), skill.column, replacement);
    });
}

void changeBallsAndLaunches(QuestBattle& battle, SkillData& skill, int) {
    const int element = truncateToInt(skill.value);
    battle.tapCombat.changeEnemyBallElements(skill.target_attr, element);
    setElementChanges(battle, skill, element);
}

void undoLaunchChanges(QuestBattle& battle, SkillData& skill) { setElementChanges(battle, skill, kNoElementChange); }

void changeBalls(QuestBattle& battle, SkillData& skill, int) {
    battle.tapCombat.changeEnemyBallElements(skill.target_attr, truncateToInt(skill.value));
}

void rapidFireVolley(QuestBattle& battle, SkillData&, int) {
    if (EnemyStates* target = battle.randomEnemy()) battle.launchBalkan(battle.tuning.balkanPower, target);
}

void miniBossesToItems(QuestBattle& battle, SkillData& skill, int) {
    battle.tapCombat.turnMiniBossesIntoItems(skill.target_attr, truncateToInt(skill.value));
}

void breakBalls(QuestBattle& battle, SkillData& skill, int) { battle.tapCombat.breakEnemyBalls(skill.target_attr); }

void countChain(QuestBattle& battle, SkillData& skill, int) {
    const int element = ownerElement(skill);
    battle.tapCombat.skillChainStart(element);
    if (!battle.ElementAttackAlloc(element)) {
        const int leaderAttack = battle.leader ? battle.leader->attackValue.get() : 0;
        AttackData* pending = AttackData::create();
        pending->setAttackData(kLeaderAttackStart, element, static_cast<float>(leaderAttack / kLeaderAttackDivisor),
                               kLeaderAttackFactor);
        battle.pendingElementAttacks->addObject(pending);
    }
    battle.tapCombat.SlowStart(true, true, Element_None);
}

constexpr Effect kFieldEffects[] = {
    {3, Activation::Frame, changeBallsAndLaunches, undoLaunchChanges, nullptr, Afterwards::Runs},
    {26, Activation::Frame, rapidFireVolley, nullptr, nullptr, Afterwards::Runs},
    {31, Activation::Frame, miniBossesToItems, nullptr, nullptr, Afterwards::Runs},
    {32, Activation::Frame, breakBalls, nullptr, nullptr, Afterwards::Runs},
    {33, Activation::FrameOrNothing, countChain, nullptr, nullptr, Afterwards::Runs},
    {36, Activation::Frame, changeBalls, nullptr, nullptr, Afterwards::EndsAtOnce},
};

}  // namespace

std::span<const Effect> fieldEffects() { return kFieldEffects; }

}  // namespace skill_effect
