// Skill effects on the members' skill gauges: a charge multiplier for the
// members of the targeted element (30), a share of the party's hit points
// traded for one stored use each (34), and charge given at once to the
// members the target code selects (38: seconds of charging, 39: percent).
#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "combat/SkillEffects.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"

namespace skill_effect {

namespace {

// Target codes of the character effects.
constexpr int kLeaderOnly = 8;
constexpr int kLargeMembers = 9;
constexpr int kAllButSmallMembers = 10;
constexpr int kLeaderKind = 1;
constexpr int kLargeMemberKind = 2;
constexpr int kLargePassiveMemberKind = 3;
constexpr int kSmallMemberKind = 0;

constexpr int kChargeBySecondsEffect = 38;
constexpr int kChargeByPercentEffect = 39;

// Effect 34 takes hp / (q / 10 + 2), q a random 0 to 9: between a half and
// about a third of the hit points.
constexpr uint32_t kSacrificeSpread = 10;
constexpr float kSacrificeSteps = 10;
constexpr float kSacrificeBase = 2;

// Runs the action on every party member; the element test is left to the action.
template <class Action>
void forEachMember(QuestBattle& battle, Action action) {
    for (engine::Ref* object : battle.partyMembers->snapshot()) action(*static_cast<CharaSprite*>(object));
}

// Sets the multiplier in the skill's own column, for members of the targeted element only.
void applyChargeRate(QuestBattle& battle, SkillData& skill, int) {
    forEachMember(battle, [&](CharaSprite& member) {
        if (skill.targetsElement(member.element)) member.setSkillChargeXi(skill.column, skill.value);
    });
}

void sacrificeHp(QuestBattle& battle, SkillData& skill, int) {
    // Without a player status no hit points are taken, but the stored uses below are still given.
    if (MyStates* status = battle.playerStatus) {
        const float q = static_cast<float>(engine::Random::shared().next() % kSacrificeSpread);
        // With 1000 hit points, q = 0 gives 1000 / 2 = 500 and q = 9 gives 1000 / 2.9, cut to 344.
        // With 1 hit point the loss is cut to 0.
        const int loss = truncateToInt(status->hp / (q / kSacrificeSteps + kSacrificeBase));
        status->changeHP(static_cast<float>(loss));
        battle.setMyDamageLabel(0, static_cast<float>(loss));
    }
    forEachMember(battle, [&](CharaSprite& member) {
        if (skill.targetsElement(member.element)) member.changeSkillCount(1);
    });
}

// Members whose own skill is one of the two charge-giving effects are left out, so such skills
// cannot refill each other or themselves. Members without a skill are left out as well, which
// makes the null test come first.
bool chargesOthers(const SkillData* memberSkill) {
    return memberSkill && memberSkill->effect != kChargeBySecondsEffect &&
           memberSkill->effect != kChargeByPercentEffect;
}

void chargeBySeconds(QuestBattle& battle, SkillData& skill, int) {
    for (CharaSprite* member : battle.getSkillTargetCharaArray(&skill))
        if (chargesOthers(member->memberSkill)) member->chargeSkillPower(skill.value);
}

void chargeByPercent(QuestBattle& battle, SkillData& skill, int) {
    // The percentage is passed as a whole number, so a value of 12.7 charges 12 percent.
    for (CharaSprite* member : battle.getSkillTargetCharaArray(&skill))
        if (chargesOthers(member->memberSkill)) member->chargeSkillPower_pst(truncateToInt(skill.value));
}

bool passesKind(int target, int kind) {
    switch (target) {
    case kLeaderOnly:
        return kind == kLeaderKind;
    case kLargeMembers:
        return kind == kLargeMemberKind || kind == kLargePassiveMemberKind;
    case kAllButSmallMembers:
        return kind != kSmallMemberKind;
    // Target codes other than these three put no limit on the kind of member.
    default:
        return true;
    }
}

// No entry has an undo. Stored uses and charge already given stay with the members, while the
// multiplier of effect 30 is taken back by skillFinish through unsetSkillChargeXi.
constexpr Effect kChargeEffects[] = {
    {30, Activation::Frame, applyChargeRate, nullptr, nullptr, Afterwards::Runs},
    {34, Activation::Frame, sacrificeHp, nullptr, nullptr, Afterwards::Runs},
    {kChargeBySecondsEffect, Activation::Frame, chargeBySeconds, nullptr, nullptr, Afterwards::Runs},
    {kChargeByPercentEffect, Activation::Frame, chargeByPercent, nullptr, nullptr, Afterwards::Runs},
};

}  // namespace

std::span<const Effect> chargeEffects() { return kChargeEffects; }

}  // namespace skill_effect

// Selects in two steps, first by the member's kind and then by element, and keeps the party's
// order. A null skill selects nobody. With target 9 and kinds 1, 2, 3 and 0, only the members of
// kinds 2 and 3 reach the element test.
std::vector<CharaSprite*> QuestBattle::getSkillTargetCharaArray(const SkillData* skill) const {
    std::vector<CharaSprite*> chosen;
    if (!skill) return chosen;
    bool anyPassesKind = false;
    for (engine::Ref* object : *partyMembers) {
        auto* member = static_cast<CharaSprite*>(object);
        if (!skill_effect::passesKind(skill->target, member->type)) continue;
        // Noted before the element test, because the owner case after the loop depends on the kind
        // alone.
        anyPassesKind = true;
        if (skill->target_attr == Element_All ||
            (skill->target_attr >= Element_First && skill->target_attr <= Element_Last &&
             skill->target_attr == member->element))
            chosen.push_back(member);
    }
    // Here the owner itself is the target. It is added once some member passes the kind test, even
    // if that member is not the owner.
    if (skill->target_attr == Element_Owner && anyPassesKind && skill->owner) chosen.push_back(skill->owner);
    return chosen;
}
