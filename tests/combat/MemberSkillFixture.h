// Fixture for the member skills: a party whose records, skill records and
// skill detail records go through the host's entry points (nativeAddMSkill,
// nativeAddMSkillDetail, the friend party's "nt_skill"), against one stage,
// run with real frames to the tap phase; helpers that use a member's skill,
// drop enemy balls onto the party and read what the battle shows.
#pragma once

#include <string>
#include <vector>

#include "CombatFixture.h"

class SkillData;

namespace combat_test {

// A skill table record with its detail record; texts as the host sends them.
struct SkillPlan {
    int slot = 0;
    int id = 0;  // 0: the fixture numbers the skills
    // 1 a member skill, 2 a passive skill.
    int type = 1;
    // "skill_recast_time"; empty leaves it out.
    std::string recast = "0.1";
    int timing = 0;
    int target = 4;
    int targetAttr = 6;
    int effect = 0;
    std::string value = "1";
    std::string value2 = "1";
    int timeValue = 10;
    std::string name = "テストスキル";
};

// A party member: its record's values and its awakening records (JSON text of
// "nt_skill", empty for none).
struct MemberPlan {
    int element = 1;
    int kind = 1;
    int hp = 1000;
    int attack = 1000;
    int recovery = 100;
    std::string awakening;
};

// One "nt_skill" record: the detail keys as JSON numbers, with name and about.
std::string awakeningRecord(int effect, double value, double value2 = 1, int timing = 0, int target = 0,
                            int targetAttr = 6, int timeValue = -1);

// The helpers are public so that table cases can drive the battle.
class MemberSkillTest : public CombatTest {
public:
    using CombatTest::battle;
    using CombatTest::completeChain;
    using CombatTest::enemy;
    using CombatTest::frames;
    using CombatTest::framesUntil;
    using CombatTest::member;
    using CombatTest::runAttackToItsEnd;
    using CombatTest::tap;

    // Pushes the party (the leader alone by default) and the skills.
    void addParty(const std::vector<MemberPlan>& party = {MemberPlan{}});
    void addSkill(SkillPlan plan);
    // A skill detail record of the host's own making (8 elements) and its skill record.
    void addRawSkill(const HostStringArray& skillRecord, const HostStringArray& detailRecord);
    // Against one enemy of element 2 (no attack of the party's element 1 is
    // weak against it), with these hit points and defence.
    QuestBattle& start(int enemyHp = 1000000, int enemyDef = 0, float limitTime = 60);

    // Runs frames until the member's skill is ready, then uses it; false when it never charged.
    bool useSkill(size_t memberIndex);
    // Runs frames until every member with a member skill has one use stored.
    bool chargeAll();
    SkillData* memberSkillOf(size_t memberIndex) const;
    // A chain of the leader's element and the attack it fires; the damage the enemy took.
    double chainAttackDamage();
    // An enemy ball of `element` with `damage` falling onto the party's line at x = 320.
    BallSprite* dropBall(int element, float damage, float x = 320);
    // Drops a ball and runs frames until it has gone; the hit points the party lost.
    float hitParty(int element, float damage, float x = 320);
    // An enemy ball of `element` standing still at (x, y), or a mini-boss (type 4).
    BallSprite* placeBall(int element, float x, float y, int type = 3);
    // Runs the turn to its end (a short turn) and through the enemy turn; the hit points the party lost.
    float enemyTurnDamage();
    float partyHp() const;
    float partyHpMax() const;
    // Messages sent to the host with this command word.
    static std::vector<std::string> hostMessages(const std::string& commandWord);
    static bool errorShown(int code);

private:
    int _nextSkillId = 900;
    std::vector<engine::RefPtr<BallSprite>> _held;
};

}  // namespace combat_test
