// Battle events fire the skills bound to them (skillcheck_party): every
// passive skill of the event's timing, armed or not (the first call arms
// it), and every running member skill of that timing, when it targets the
// event's element.
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"
#include "tapcombat/Element_Number.h"

namespace {

bool boundTo(const SkillData& skill, int event, int element) {
    return skill.timing == event && (element == Element_All || skill.targetsElement(element));
}

}  // namespace

void QuestBattle::skillcheck_party(int event, int element, int value) {
    for (engine::Ref* object : passiveSkills->snapshot()) {
        auto* skill = static_cast<SkillData*>(object);
        if (boundTo(*skill, event, element)) skillResult(skill, value);
    }
    for (engine::Ref* object : memberSkills->snapshot()) {
        auto* skill = static_cast<SkillData*>(object);
        if (skill->active && boundTo(*skill, event, element)) skillResult(skill, value);
    }
}
