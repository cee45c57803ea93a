/*
 * Fills a boss skill from a dictionary of text values. Two tables pair each numeric key with its
 * field, so one loop per table converts them all, and the two text keys are handled on their own.
 * Init then works out from the count whether the skill can run at all, which is why the tables are
 * read first.
 */
#include "combat/BossSkillData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "tapcombat/Element_Number.h"

namespace {

struct IntKey {
    const char* key;
    // A pointer to member that init writes through, so a new int setting needs just its field and
    // a row in kIntKeys.
    int BossSkillData::*member;
};

struct FloatKey {
    const char* key;
    float BossSkillData::*member;
};

constexpr IntKey kIntKeys[] = {
    {"start_timing", &BossSkillData::startTiming},
    {"kick_timing", &BossSkillData::kickTiming},
    {"target_type", &BossSkillData::targetType},
    {"target_attr", &BossSkillData::targetAttr},
    {"count", &BossSkillData::count},
    {"effect", &BossSkillData::effect},
    {"kick_effect_type", &BossSkillData::kickEffectType},
    {"start_effect_type", &BossSkillData::startEffectType},
    {"remain_type", &BossSkillData::remainType},
};

constexpr FloatKey kFloatKeys[] = {
    {"value", &BossSkillData::value},
    {"value2", &BossSkillData::value2},
    {"kick_time_value", &BossSkillData::kickTimeValue},
    {"time_value", &BossSkillData::timeValue},
};

constexpr const char* kSkillTextKey = "skill_text";
constexpr const char* kSkillTextEnableKey = "skill_text_enable";
constexpr int kFlagOn = 1;

}  // namespace

BossSkillData* BossSkillData::create(const engine::Dictionary& skill, EnemyStates* owner) {
    return engine::createWithInit<BossSkillData>(skill, owner);
}

bool BossSkillData::init(const engine::Dictionary& skill, EnemyStates* skillOwner) {
    for (const IntKey& entry : kIntKeys) {
        const engine::String* text = skill.stringForKey(entry.key);
        // A missing key overwrites the field with 0; a record without "count" therefore has no
        // uses and starts disabled.
        this->*entry.member = text ? text->intValue() : 0;
    }
    for (const FloatKey& entry : kFloatKeys) {
        const engine::String* text = skill.stringForKey(entry.key);
        this->*entry.member = text ? text->floatValue() : 0;
    }
    // Without the key skillText stays empty, and no message is shown when the skill fires.
    if (const engine::String* text = skill.stringForKey(kSkillTextKey)) skillText = text->getText();
    const engine::String* enable = skill.stringForKey(kSkillTextEnableKey);
    skillTextEnable = enable && enable->intValue() == kFlagOn;

    owner = skillOwner;
    affectedCharacters = engine::Array::create();
    // A count below 1 other than "unlimited" means the skill is used up from the start.
    skillDisabled = count < 1 && count != kBossSkillUnlimited;
    return true;
}

bool BossSkillData::targetsElement(int element) const { return targetAttr == Element_All || targetAttr == element; }
