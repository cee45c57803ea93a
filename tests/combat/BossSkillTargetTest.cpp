// Whom a boss skill acts on: the enemies its target type selects, the party
// characters the seal picks, and the enemies' turn attack and defence that
// effects 3 to 6 change in the owner's column while the skill runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EnemySkillFixture.h"
#include "combat/BossSkillData.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace combat_test {
namespace {

constexpr int kFramesPerSecond = 60;
// A skill that never starts: no event has timing 9.
const std::string kIdleSkill = ",\"kick_timing\":9";

// Enemies of elements 1, 2 and 3 in slot order.
std::vector<StageEnemy> party(int count, int ownerSlot, const std::string& skill) {
    std::vector<StageEnemy> enemies;
    // Adding 1001 per slot raises the element digit and the last digit together: 201001, 202002,
    // 203003. The slot therefore also tells the element, slot + 1.
    for (int slot = 0; slot < count; ++slot)
        enemies.push_back({.id = 201001 + 1001 * slot, .hp = 500, .turnAp = 100, .def = 40,
                           .extra = slot == ownerSlot ? skill : ""});
    return enemies;
}

struct EnemyTargetCase {
    const char* name;
    int enemies;
    int ownerSlot;
    int targetType;
    // Compared as a whole vector, so a right selection in the wrong order fails as well.
    std::vector<int> positions;  // the targets' position indexes, in party order
};

void PrintTo(const EnemyTargetCase& c, std::ostream* out) { *out << c.name; }

class BossSkillEnemyTargetTest : public EnemySkillTest, public ::testing::WithParamInterface<EnemyTargetCase> {};

TEST_P(BossSkillEnemyTargetTest, TheTargetTypeSelectsTheEnemies) {
    const EnemyTargetCase& c = GetParam();
    startTapPhase({.enemies = party(c.enemies, c.ownerSlot,
                                    bossSkill(kIdleSkill + ",\"target_type\":" + std::to_string(c.targetType)))});
    // A borrowed pointer; the enemy keeps the ownership, so it must not be used after the enemy is
    // gone.
    const BossSkillData* skill = stageEnemies().at(static_cast<size_t>(c.ownerSlot))->bossSkill.get();
    std::vector<int> positions;
    // The call gets the skill but not its owner's slot, so the neighbour types have to find the
    // owner through the skill.
    for (EnemyStates* enemy : battle->getEnemySkillTargetEnemyArray(skill)) positions.push_back(enemy->positionIndex);
    EXPECT_EQ(positions, c.positions);
}

// Position 0 is the centre, 1 and 2 are its sides. Type 2 means the neighbours: the centre has
// both sides, but side 2 has just the centre, not side 1, and a lone enemy has none. Types 10 and
// 11 select the same enemies as 1 and 0 and add the party, which this array does not show; type 3
// aims at the party alone and gives an empty array.
INSTANTIATE_TEST_SUITE_P(
    TargetTypes, BossSkillEnemyTargetTest,
    ::testing::Values(EnemyTargetCase{"Owner", 3, 1, 0, {1}}, EnemyTargetCase{"OwnerAndParty", 3, 1, 11, {1}},
                      EnemyTargetCase{"EveryEnemy", 3, 1, 1, {0, 1, 2}},
                      EnemyTargetCase{"EveryEnemyAndParty", 2, 0, 10, {0, 1}},
                      EnemyTargetCase{"TheOtherOfTwo", 2, 0, 2, {1}},
                      EnemyTargetCase{"BothSidesOfTheCentre", 3, 0, 2, {1, 2}},
                      EnemyTargetCase{"TheCentreBesideASide", 3, 2, 2, {0}},
                      EnemyTargetCase{"NoNeighbourWhenAlone", 1, 0, 2, {}},
                      EnemyTargetCase{"ThePartyIsNoEnemy", 3, 0, 3, {}}),
    [](const ::testing::TestParamInfo<EnemyTargetCase>& info) { return info.param.name; });

using BossSkillTargetTest = EnemySkillTest;

TEST_F(BossSkillTargetTest, EveryEnemyLeavesTheDeadOut) {
    startTapPhase({.enemies = party(3, 0, bossSkill(kIdleSkill + ",\"target_type\":1"))});
    // Setting the HP directly skips the death sequence, so the enemy stays in the stage's list and
    // the selection itself has to leave it out.
    stageEnemies().at(2)->hp = 0;
    EXPECT_EQ(battle->getEnemySkillTargetEnemyArray(stageEnemies().at(0)->bossSkill.get()).size(), 2u);
}

// The owner's own attack is checked next to the centre's, which tells a skill that changes its
// neighbour from one that changes its owner too.
struct ModifierCase {
    const char* name;
    std::string skill;  // overrides of the running skill
    int ownerSlot;
    int centreAttack;  // the centre enemy's getTurnAp() and getDef() while the skill runs
    int centreDefence;
    int ownerAttack;
};

void PrintTo(const ModifierCase& c, std::ostream* out) { *out << c.name; }

class BossSkillModifierTest : public EnemySkillTest, public ::testing::WithParamInterface<ModifierCase> {};

// Turn attack 100 and defence 40 for every enemy; the skill charges 0.1 s and runs 1 s.
TEST_P(BossSkillModifierTest, TheOwnersColumnChangesWhileTheSkillRuns) {
    const ModifierCase& c = GetParam();
    // The owner stands in slot 1 or 2 in these cases, so target type 2 reaches the centre and
    // spares the owner.
    startTapPhase({.enemies = party(3, c.ownerSlot, bossSkill(",\"kick_time_value\":0.1,\"time_value\":1" + c.skill))});
    EnemyStates& centre = *stageEnemies().at(0);
    EnemyStates& owner = *stageEnemies().at(static_cast<size_t>(c.ownerSlot));
    // The modifiers are read as soon as the run begins; during the 0.1 s charge the getters would
    // still give the base values.
    ASSERT_GT(framesUntil([&] { return owner.bossSkill->skillActive; }, kFramesPerSecond), 0);
    EXPECT_EQ(centre.getTurnAp(), c.centreAttack);
    EXPECT_EQ(centre.getDef(), c.centreDefence);
    EXPECT_EQ(owner.getTurnAp(), c.ownerAttack);

    ASSERT_GT(framesUntil([&] { return !owner.bossSkill->skillActive; }, 2 * kFramesPerSecond), 0);
    // Checks all three enemies, not just the targets, so a change left behind in the wrong place
    // is found too.
    for (EnemyStates* enemy : stageEnemies()) {
        EXPECT_EQ(enemy->getTurnAp(), 100) << "the end undoes the change";
        EXPECT_EQ(enemy->getDef(), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, BossSkillModifierTest,
    ::testing::Values(
        ModifierCase{"AttackRateOnTheNeighbour", ",\"effect\":3,\"target_type\":2,\"value\":2", 1, 200, 40, 100},
        ModifierCase{"AttackAddendIsWhole", ",\"effect\":4,\"target_type\":2,\"value\":7.9", 1, 107, 40, 100},
        ModifierCase{"DefenceRate", ",\"effect\":5,\"target_type\":2,\"value\":0.5", 2, 100, 20, 100},
        ModifierCase{"DefenceAddend", ",\"effect\":6,\"target_type\":2,\"value\":-3", 2, 100, 37, 100},
        ModifierCase{"EveryEnemyWithTheOwner", ",\"effect\":3,\"target_type\":1,\"value\":1.5", 1, 150, 40, 150},
        ModifierCase{"TheElementFilterSparesOthers",
                     ",\"effect\":3,\"target_type\":1,\"value\":2,\"target_attr\":2", 1, 100, 40, 200},
        ModifierCase{"ThePartyTypesChangeNoEnemy", ",\"effect\":3,\"target_type\":10,\"value\":2", 1, 100, 40, 100}),
    [](const ::testing::TestParamInfo<ModifierCase>& info) { return info.param.name; });

// Both sides have the centre as their neighbour, so it receives two rates at once: 100 x 2 x 3 =
// 600. The rates are stored under the slot of the owner that wrote them, so one skill neither
// overwrites the other's rate nor clears it when it ends.
TEST_F(BossSkillTargetTest, TwoOwnersWriteTheirOwnColumns) {
    std::vector<StageEnemy> enemies = party(3, 1, bossSkill(",\"kick_time_value\":0.1,\"effect\":3,\"value\":2"
                                                            ",\"target_type\":2"));
    // party() leaves this enemy without a skill, so the second owner is added before the battle
    // starts.
    enemies[2].extra = bossSkill(",\"kick_time_value\":0.1,\"effect\":3,\"value\":3,\"target_type\":2");
    startTapPhase({.enemies = enemies});
    EnemyStates& centre = *stageEnemies().at(0);
    // Waits for the combined value, since either skill alone would give just 200 or 300.
    ASSERT_GT(framesUntil([&] { return centre.getTurnAp() == 600; }, kFramesPerSecond), 0)
        << "both multipliers apply";
    EXPECT_FLOAT_EQ(centre.attackRates[1], 2);
    EXPECT_FLOAT_EQ(centre.attackRates[2], 3);
}

struct CharaTargetCase {
    const char* name;
    int targetType;
    int targetAttr;
    // When set, members without a member skill are not chosen; the small member of this party is
    // the one that has none.
    bool needMemberSkill;
    std::vector<int> slots;  // the chosen members' party indexes
};

void PrintTo(const CharaTargetCase& c, std::ostream* out) { *out << c.name; }

class BossSkillCharaTargetTest : public EnemySkillTest, public ::testing::WithParamInterface<CharaTargetCase> {};

// The party: the leader (element 1), large members of kinds 2 (element 2) and
// 3 (element 1) and a small member (kind 0, element 3); every member but the
// small one has a member skill.
TEST_P(BossSkillCharaTargetTest, TheTargetTypeAndElementChooseTheCharacters) {
    const CharaTargetCase& c = GetParam();
    startTapPhase({.party = {{.element = 1, .kind = 1},
                             {.element = 2, .kind = 2},
                             {.element = 1, .kind = 3},
                             {.element = 3, .kind = 0}},
                   .enemies = {{.extra = bossSkill(kIdleSkill + ",\"effect\":7,\"target_type\":" +
                                                   std::to_string(c.targetType) + ",\"target_attr\":" +
                                                   std::to_string(c.targetAttr))}}});
    // Skills are handed out after the start, once the members exist. The member's type equals the
    // kind given above, so 0 leaves out the small one.
    for (CharaSprite* member : members())
        if (member->type != 0) giveMemberSkill(member);
    std::vector<int> slots;
    for (CharaSprite* member :
         battle->getEnemySkillTargetCharaArray(stageEnemies().at(0)->bossSkill.get(), c.needMemberSkill))
        slots.push_back(member->partyIndex);
    EXPECT_EQ(slots, c.slots);
}

// An element of 6 filters nothing, while 1 keeps slots 0 and 2. Type 3 takes the whole party, 4
// the leader, 5 the kinds 2 and 3, and 6 the kind 0; type 1 is aimed at enemies and yields no
// member. The small member in slot 3 appears only where no skill is required.
INSTANTIATE_TEST_SUITE_P(TargetTypes, BossSkillCharaTargetTest,
                         ::testing::Values(CharaTargetCase{"EveryCharacter", 3, 6, false, {0, 1, 2, 3}},
                                           CharaTargetCase{"EveryCharacterWithASkill", 3, 6, true, {0, 1, 2}},
                                           CharaTargetCase{"OfOneElement", 3, 1, true, {0, 2}},
                                           CharaTargetCase{"TheLeader", 4, 6, true, {0}},
                                           CharaTargetCase{"KindsTwoAndThree", 5, 6, true, {1, 2}},
                                           CharaTargetCase{"KindZero", 6, 6, false, {3}},
                                           CharaTargetCase{"EnemyTypesChooseNoCharacter", 1, 6, false, {}}),
                         [](const ::testing::TestParamInfo<CharaTargetCase>& info) { return info.param.name; });

// The expected numbers are totals over the party, so the cases do not depend on which members the
// seal picks.
struct SealCase {
    const char* name;
    std::string skill;
    int sealed;
    int chargeStopped;
};

void PrintTo(const SealCase& c, std::ostream* out) { *out << c.name; }

class BossSkillSealTest : public EnemySkillTest, public ::testing::WithParamInterface<SealCase> {};

// Three members with member skills; the seal charges 0.1 s and runs 1 s.
TEST_P(BossSkillSealTest, TheSealStopsMemberSkillsUntilTheSkillEnds) {
    const SealCase& c = GetParam();
    startTapPhase({.party = {{.element = 1, .kind = 1}, {.element = 2, .kind = 2}, {.element = 3, .kind = 3}},
                   .enemies = {{.extra = bossSkill(",\"effect\":7,\"kick_time_value\":0.1,\"time_value\":1" + c.skill)}}});
    // Done before any frame of this test runs, so the skills are in place when the seal chooses
    // its members after 0.1 s.
    for (CharaSprite* member : members()) giveMemberSkill(member);
    BossSkillData& skill = *stageEnemies().at(0)->bossSkill;
    ASSERT_GT(framesUntil([&] { return skill.skillActive; }, kFramesPerSecond), 0);

    int sealed = 0;
    int chargeStopped = 0;
    for (CharaSprite* member : members()) {
        // The stops are counters, not flags. A member sealed twice would add 2 here and be
        // noticed.
        sealed += member->skillStopCount;
        chargeStopped += member->chargeStopCount;
    }
    EXPECT_EQ(sealed, c.sealed);
    EXPECT_EQ(chargeStopped, c.chargeStopped);
    // The skill keeps the members it sealed in a list, which has to match the counters while it
    // runs and be empty once the end has released them.
    EXPECT_EQ(static_cast<int>(skill.affectedCharacters->count()), c.sealed);

    ASSERT_GT(framesUntil([&] { return !skill.skillActive; }, 2 * kFramesPerSecond), 0);
    for (CharaSprite* member : members()) {
        EXPECT_EQ(member->skillStopCount, 0) << "the end releases every sealed member";
        EXPECT_EQ(member->chargeStopCount, 0);
    }
    EXPECT_EQ(skill.affectedCharacters->count(), 0u);
}

// The value is the number of members to seal: 0 seals none, -1 all three, and 9 is capped at the
// three there are. A value2 of 1 also stops the charge of the sealed members, hence 2 and 2.
// Target type 4 narrows the candidates to the leader before -1 takes them all, which leaves 1.
INSTANTIATE_TEST_SUITE_P(Counts, BossSkillSealTest,
                         ::testing::Values(SealCase{"NoOne", ",\"value\":0", 0, 0},
                                           SealCase{"EveryCandidate", ",\"value\":-1", 3, 0},
                                           SealCase{"TwoAlsoWithoutCharge", ",\"value\":2,\"value2\":1", 2, 2},
                                           SealCase{"NoMoreThanThereAre", ",\"value\":9", 3, 0},
                                           SealCase{"TheLeaderOnly", ",\"value\":-1,\"target_type\":4", 1, 0}),
                         [](const ::testing::TestParamInfo<SealCase>& info) { return info.param.name; });

TEST_F(BossSkillTargetTest, ARunningSealSealsNoMoreWhenItFiresAgain) {
    // Two members for a seal of one: if a second firing sealed again, there would be a free member
    // to take. The 5 s run keeps the skill active through all the hits.
    startTapPhase({.party = {{.element = 1, .kind = 1}, {.element = 2, .kind = 2}},
                   .enemies = {{.extra = bossSkill(",\"effect\":7,\"value\":1,\"start_timing\":3"
                                                   ",\"kick_time_value\":0.1,\"time_value\":5")}}});
    for (CharaSprite* member : members()) giveMemberSkill(member);
    EnemyStates& owner = *stageEnemies().at(0);
    ASSERT_GT(framesUntil([&] { return owner.bossSkill->skillActive; }, kFramesPerSecond), 0);
    // With start_timing 3 each of these hits fires the running skill; the first seals a member,
    // and the other two must change nothing.
    for (int hit = 0; hit < 3; ++hit) battle->atkEnemyDmg(&owner, 1, 10, owner.getPositionY(), true, false, false);
    EXPECT_EQ(owner.bossSkill->affectedCharacters->count(), 1u);
    // The list's count alone would miss the same member being sealed again, so the counters are
    // added up as well.
    int sealed = 0;
    for (CharaSprite* member : members()) sealed += member->skillStopCount;
    EXPECT_EQ(sealed, 1);
}

}  // namespace
}  // namespace combat_test
