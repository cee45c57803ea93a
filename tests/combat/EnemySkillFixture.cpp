/*
 * Turns plain structs into a running battle by writing the enemies, their party and one stage as
 * JSON records and pushing them through the native entry points before the battle starts. The
 * records are tied together by id: the stage names a group, the group a party, and the party its
 * enemies. Starting the battle sets the shared battle pointer, which the enemy and member lists
 * dereference, so they need a started battle.
 */
#include "EnemySkillFixture.h"

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"

namespace combat_test {

namespace {
constexpr int kPartyId = 10;
constexpr int kGroupId = 1;
constexpr int kMaxEnemies = 3;
}  // namespace

// The text begins with a comma because it is appended inside an open enemy record. Overrides need
// their own leading comma too: ",\"value\":50" leaves two "value" keys, of which the later counts.
std::string bossSkill(const std::string& overrides) {
    return ",\"skill\":{\"target_type\":3,\"target_attr\":6,\"count\":-1,\"start_timing\":0,\"kick_timing\":0"
           ",\"effect\":2,\"kick_effect_type\":1,\"kick_time_value\":1,\"time_value\":2,\"value\":100"
           ",\"value2\":0" +
           overrides + "}";
}

QuestBattle& EnemySkillTest::start(const SkillBattle& setup) {
    int card = 101;
    for (const PartyMember& member : setup.party) addFriend(card++, member.element, member.hp, 100, 30, member.kind);

    std::string party = "{\"id\":" + std::to_string(kPartyId) + ",\"limit_time\":" +
                        std::to_string(setup.turnSeconds) + ",\"rank\":2,\"bullet_ap\":20";
    // All three slots are written even when fewer enemies are given: one enemy 201001 yields the
    // ids 201001, 0 and 0. Entries past the third are ignored.
    for (size_t slot = 0; slot < kMaxEnemies; ++slot) {
        int id = 0;
        if (slot < setup.enemies.size()) {
            const StageEnemy& enemy = setup.enemies[slot];
            id = enemy.id;
            nativeAddMEnemy("{\"id\":" + std::to_string(id) + ",\"resource_id\":" + std::to_string(id) +
                            ",\"hp\":" + std::to_string(enemy.hp) + ",\"turn_ap\":" + std::to_string(enemy.turnAp) +
                            ",\"bullet_ap\":20,\"def\":" + std::to_string(enemy.def) + enemy.extra + "}");
        }
        party += ",\"enemy_id_" + std::to_string(slot) + "\":" + std::to_string(id);
    }
    nativeAddMEnemyParty(party + "}");
    addPartyGroup(kGroupId, {std::to_string(kPartyId)});
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":" + std::to_string(kGroupId) +
                        "}");

    battle = &startBattle();
    return *battle;
}

QuestBattle& EnemySkillTest::startTapPhase(const SkillBattle& setup) {
    start(setup);
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return *battle;
}

int EnemySkillTest::framesUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested after each frame, so one that already holds still costs a frame and
    // the smallest result is 1.
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

std::vector<EnemyStates*> EnemySkillTest::stageEnemies() const {
    std::vector<EnemyStates*> enemies;
    for (engine::Ref* object : *battle->enemies) enemies.push_back(static_cast<EnemyStates*>(object));
    return enemies;
}

std::vector<CharaSprite*> EnemySkillTest::members() const {
    std::vector<CharaSprite*> party;
    for (engine::Ref* object : *battle->partyMembers) party.push_back(static_cast<CharaSprite*>(object));
    return party;
}

void EnemySkillTest::giveMemberSkill(CharaSprite* member, float chargeRate) {
    engine::RefPtr<SkillData> skill = SkillData::create();
    skill->chargeRate = chargeRate;
    skill->owner = member;
    member->memberSkill = skill.get();
    // The list's reference keeps the skill alive after the local pointer goes out of scope.
    _skills.push_back(skill);
}

}  // namespace combat_test
