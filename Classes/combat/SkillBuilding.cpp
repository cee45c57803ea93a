// The party's skills at set-up, from the host's skill table and skill detail
// table: member skills (charged by the member, used by the player), passive
// skills of the leader, the type-3 members and the supporting character,
// and the awakening skills of every member ("nt_skill" records); an empty
// slot owns none. Passive and awakening skills are applied as they are
// attached; a triggered one is thereby armed.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/QuestBattle.h"

namespace {

// "type" of a skill record.
constexpr int kMemberSkill = 1;
constexpr int kPassiveSkill = 2;

// Member kinds and the store columns of their skills.
constexpr int kLeaderKind = 1;
constexpr int kLargePassiveMemberKind = 3;
constexpr int kSupportKind = 4;
constexpr int kLeaderColumn = 0;
constexpr int kFirstLargeMemberColumn = 1;
constexpr int kLastLargeMemberColumn = 3;
constexpr int kMemberSkillColumn = 3;
constexpr int kSupportColumn = 4;
constexpr int kAwakeningColumn = 5;

constexpr float kFullGauge = 100;
constexpr int kOwnersElement = 0;

// Gauge percent per second of charging: the full gauge over the recast
// time. An absent, unreadable or negative recast time counts as 0, which
// makes the rate infinite.
float chargeRateOf(const engine::Dictionary& record) {
    const float seconds = host::decimalIn(&record, "skill_recast_time").value_or(0);
    return seconds > 0 ? kFullGauge / seconds : std::numeric_limits<float>::infinity();
}

void attach(SkillData& skill, CharaSprite& owner, const std::string& name, const std::string& text, int column) {
    skill.setSkillName(name);
    skill.setSkillText(text);
    skill.column = column;
    if (skill.target_attr == kOwnersElement) skill.target_attr = owner.element;
    skill.owner = &owner;
}

}  // namespace

SkillData* QuestBattle::convartSkillDetail(const engine::Dictionary* record) const {
    return record ? SkillData::createFromDetail(*record) : nullptr;
}

SkillData* QuestBattle::getSkillDetail(int id) const {
    return convartSkillDetail(host::findFirstRecord(i_input_m_skill_detail, "skill_id", id));
}

void QuestBattle::setCharaSkill() {
    if (!i_input_m_skill) return;
    int largeMemberPassives = 0;
    for (engine::Ref* object : i_input_m_skill->snapshot()) {
        auto* record = dynamic_cast<engine::Dictionary*>(object);
        if (!record) continue;
        const std::optional<int> index = host::integerIn(record, "chara_number");
        const std::optional<int> id = host::integerIn(record, "id");
        const std::optional<int> type = host::integerIn(record, "type");
        if (!index || !id || !type || *index < 0 || static_cast<size_t>(*index) >= partyMembers->count()) continue;
        CharaSprite& owner = *partyMembers->at<CharaSprite>(static_cast<size_t>(*index));
        if (owner.isEmptySlot()) continue;
        const std::string name = host::textOr(record, "name", "");
        const std::string text = host::textOr(record, "about", "");

        if (*type == kMemberSkill) {
            SkillData* skill = getSkillDetail(*id);
            if (!skill) continue;
            attach(*skill, owner, name, text, kMemberSkillColumn);
            skill->chargeRate = chargeRateOf(*record);
            owner.memberSkill = skill;
            memberSkills->addObject(skill);
        } else if (*type == kPassiveSkill) {
            int column = 0;
            if (owner.type == kLeaderKind) column = kLeaderColumn;
            else if (owner.type == kLargePassiveMemberKind)
                column = std::min(kFirstLargeMemberColumn + largeMemberPassives, kLastLargeMemberColumn);
            else if (owner.type == kSupportKind) column = kSupportColumn;
            else continue;
            SkillData* skill = getSkillDetail(*id);
            if (!skill) continue;
            if (owner.type == kLargePassiveMemberKind) ++largeMemberPassives;
            attach(*skill, owner, name, text, column);
            owner.passiveSkill = skill;
            skillResult(skill, 0);
            passiveSkills->addObject(skill);
        }
    }
}

void QuestBattle::setCharaSkill_Kakusei() {
    for (engine::Ref* object : partyMembers->snapshot()) {
        auto* member = static_cast<CharaSprite*>(object);
        if (!member->awakeningRecords) continue;
        for (engine::Ref* entry : member->awakeningRecords->snapshot()) {
            auto* record = dynamic_cast<engine::Dictionary*>(entry);
            if (!record || record->count() == 0) break;
            SkillData* skill = convartSkillDetail(record);
            if (!skill) continue;
            attach(*skill, *member, host::textOr(record, "name", ""), host::textOr(record, "about", ""),
                   kAwakeningColumn);
            if (!member->awakeningSkills) member->awakeningSkills = engine::Array::create();
            member->awakeningSkills->addObject(skill);
            skillResult(skill, 0);
            passiveSkills->addObject(skill);
        }
    }
}
