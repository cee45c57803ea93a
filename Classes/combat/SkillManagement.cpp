// Member skills in play: using one (skillUseAtChara, the last step of the
// skill confirmation) and timing those that run (skillManagement): a running
// skill counts its time down on the tap phase's clock and ends with a
// message, lengthened by the time extension of the other skills.
#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "engine/base/FormattedText.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kTimeExtensionEffect = 29;
constexpr const char* kSkillEndedFormat = "スキル【%s】終了";
constexpr float kSkillEndedSeconds = 1;

}  // namespace

void QuestBattle::skillManagement(float dt) {
    for (engine::Ref* object : memberSkills->snapshot()) {
        auto* skill = static_cast<SkillData*>(object);
        if (!skill->active || skill->time_value < 0) continue;
        skill->remaining -= dt;
        const float extension = skill->effect == kTimeExtensionEffect ? 0 : skillStore.skillTimeExtensionSum;
        if (skill->remaining > -extension) continue;
        setMessage(engine::formattedText(kSkillEndedFormat, skill->getSkillName().c_str()), kSkillEndedSeconds, {});
        skillFinish(skill);
    }
}

void QuestBattle::skillUseAtChara(CharaSprite* member) {
    if (!member || !member->memberSkill) return;
    engine::RefPtr<SkillData> skill(member->memberSkill);
    if (!memberSkills->containsObject(skill.get()) || skill->active) return;

    for (engine::Ref* object : memberSkills->snapshot()) {
        auto* running = static_cast<SkillData*>(object);
        if (running->active && running->effect == skill->effect) skillFinish(running);
    }
    member->changeSkillCount(-1);
    member->startSkillFlash();
    results.memberSkillUses += 1;
    skillResult(skill.get(), 0);
    reLoadAllPower();
    // A use that leaves nothing running (an effect that does nothing) does not keep blinking.
    if (!skill->active) member->endSkillFlash();
    tutorial.skillUsed();
}
