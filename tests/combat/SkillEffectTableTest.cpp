// The fifty skill effect kinds as a table of record in, effect seen: each
// row pushes the party's skill through the host's entry points (a member
// skill used once it has charged, or a passive skill applied at set-up) and
// plays real frames of a battle until the effect shows where the battle
// reads it: damage dealt or taken, defence, hit points, chains, time, ball
// speed and element, the members' charge.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "MemberSkillFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SkillData.h"
#include "combat/StatusDisplayTags.h"
#include "quest/QuestBattle.h"
#include "tapcombat/ShieldSprites.h"
#include "tapcombat/TapSprite.h"

namespace combat_test {
namespace {

// The leader: element 1, attack 1000, recovery 100, 1000 HP; its attack is
// not weak against the enemy of element 2.
constexpr double kLeaderAttack = 1000;
// Turns seconds into frame counts for the waits below: one frame moves the battle by 1/60 s, so a
// ball at 60 points a second covers 1 point in it.
constexpr int kFramesPerSecond = 60;

// The values are texts, as in a skill record, so "0.5" reaches the battle's own number parsing.
// The plan's type stays at its default, which stands for a skill that has to charge and be used;
// timeValue is how long a lasting effect runs, in seconds.
SkillPlan memberSkill(int effect, std::string value = "1", std::string value2 = "1", int timeValue = 10) {
    SkillPlan plan;
    plan.effect = effect;
    plan.value = std::move(value);
    plan.value2 = std::move(value2);
    plan.timeValue = timeValue;
    return plan;
}

// Type 2 makes the skill passive: it is applied while the battle is set up, so its rows need no
// use. The target is overwritten here, so withTarget has to wrap this call and not stand inside
// it.
SkillPlan passive(int effect, std::string value = "1", std::string value2 = "1") {
    SkillPlan plan = memberSkill(effect, std::move(value), std::move(value2));
    plan.type = 2;
    plan.target = 0;
    return plan;
}

// Like the other small helpers, it takes the plan by value and hands back the changed copy, so the
// calls nest in a table row. The slot counts party members from 0, the leader.
SkillPlan at(SkillPlan plan, int slot) {
    plan.slot = slot;
    return plan;
}

// The element narrows an effect: with targetAttr 2, effects 3, 31 and 36 act on enemy balls of
// element 2 and leave the others alone.
SkillPlan withTarget(SkillPlan plan, int target, int targetAttr = 6) {
    plan.target = target;
    plan.targetAttr = targetAttr;
    return plan;
}

// Timing 3 holds a passive skill back until the party takes damage; effect 27 needs it to answer a
// hit.
SkillPlan withTiming(SkillPlan plan, int timing) {
    plan.timing = timing;
    return plan;
}

// The recast is the number of seconds a gauge takes from 0 to 100 percent, so "10" charges 10
// percent a second and "100" charges 1. A long recast keeps ordinary charging out of a
// measurement, a tiny one such as "0.1" has the skill ready almost at once.
SkillPlan withRecast(SkillPlan plan, std::string recast) {
    plan.recast = std::move(recast);
    return plan;
}

// A large member (kind 3) in slot 1, of an element that the chains of the
// leader's element do not charge.
const MemberPlan kSecondMember = [] {
    // This constant has to stand above kEffects: both are built at program start, in the order of
    // their definition, and the rows copy this member.
    MemberPlan member;
    member.element = 3;
    member.kind = 3;
    member.attack = 500;
    return member;
}();

// The rows fill the fields by position, so a new field belongs at the end, with a default. A row
// that needs a later field has to spell out those before it, as {MemberPlan{}}, 0, 1 does to reach
// limitTime.
struct EffectCase {
    int effect;
    const char* seen;
    std::vector<SkillPlan> skills;
    // A plain function pointer, so a row can name a shared function such as inert or give a lambda
    // without captures; a lambda that captures does not convert.
    void (*play)(MemberSkillTest&);
    std::vector<MemberPlan> party = {MemberPlan{}};
    // Taken off the attack. With 400, effect 16 halves it to 200 and a hit of 1000 deals 800,
    // while effect 45 passes it by and deals the full 1000.
    int enemyDef = 0;
    // Seconds of the turn clock. Effects 1 and 21, which read an attack at the turn's end, set 1
    // so that their waits reach it.
    float limitTime = 60;
    bool buttonAttack = false;
};

// GoogleTest finds this function by the argument's namespace, so it has to stay beside EffectCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << "effect " << c.effect << ": " << c.seen; }

// Moves a still ball down at 60 points a second and returns how far it went in `frameCount` frames.
float ballTravel(MemberSkillTest& t, BallSprite* ball, int frameCount) {
    // Down is negative y, which is why the result is the old height minus the new one: 30 frames
    // at full speed give 30, at half speed 15, in stopped time 0.
    ball->velocity = {0, -60};
    const float before = ball->getPositionY();
    t.frames(frameCount);
    // Stopped again, so that frames run between two measurements do not carry the ball away.
    ball->velocity = {0, 0};
    return before - ball->getPositionY();
}

// Holds as long as the gauge does not fill within these frames: a full gauge starts again at 0 and
// the difference would turn negative.
float gaugeGain(MemberSkillTest& t, size_t memberIndex, int frameCount) {
    const float before = t.member(memberIndex)->skillGauge;
    t.frames(frameCount);
    return t.member(memberIndex)->skillGauge - before;
}

// What using the leader's skill, once it is ready, adds to another member's gauge.
float gaugeGainOfUse(MemberSkillTest& t, size_t memberIndex) {
    // The wait runs real frames, in which the other gauge charges too, so the first reading comes
    // after it. ASSERT_GT cannot stand here, because GoogleTest's fatal checks return without a
    // value and this function returns a float.
    EXPECT_GT(t.framesUntil([&] { return t.member(0)->skillCount >= 1; }), 0);
    const float before = t.member(memberIndex)->skillGauge;
    // No frame passes between the two readings, so the difference is the skill's doing alone and
    // not a frame's ordinary charge.
    t.battle->skillUseAtChara(t.member(0));
    return t.member(memberIndex)->skillGauge - before;
}

// A loss comes out positive. The action is a function pointer so that useLeaderSkill and
// volleyLanded can be passed by name.
double enemyHpLost(MemberSkillTest& t, void (*act)(MemberSkillTest&)) {
    const double before = t.enemy(0)->hp;
    act(t);
    return before - t.enemy(0)->hp;
}

void useLeaderSkill(MemberSkillTest& t) {
    // A failed ASSERT leaves this function but not the row that called it.
    ASSERT_TRUE(t.useSkill(0));
    // One frame lets the battle act on the use before the row looks. Rows that time an effect have
    // to count this frame.
    t.frames(1);
}

// A rapid-fire volley's shots have all landed.
void volleyLanded(MemberSkillTest& t) {
    useLeaderSkill(t);
    // The party's rapid-fire shots fly in the same list as the enemy's balls and are told apart by
    // their flag. The list is read anew on each call, since shots leave it as they land.
    auto shotsLeft = [&] {
        for (engine::Ref* object : t.battle->tapCombat.balls())
            if (static_cast<BallSprite*>(object)->balkanShot) return true;
        return false;
    };
    // Returning earlier would miss the damage of shots still in the air, and enemyHpLost would see
    // part of the volley.
    EXPECT_GT(t.framesUntil([&] { return !shotsLeft(); }, 2 * kFramesPerSecond), 0);
}

// Effects 7, 12 and 15 can be charged and used like the rest, so the use itself has to succeed;
// what is checked is that nothing follows from it.
void inert(MemberSkillTest& t) {
    useLeaderSkill(t);
    EXPECT_FALSE(t.memberSkillOf(0)->active) << "the skill never runs";
    // Three frames are enough for a running skill's light to fall below 255, so a light still at
    // 255 shows that no blink was started.
    t.frames(3);
    EXPECT_EQ(t.member(0)->skillLight->getOpacity(), 255) << "nothing runs, nothing blinks";
    EXPECT_EQ(t.chainAttackDamage(), kLeaderAttack) << "the attack is untouched";
}

// Against defence 0 the leader's 1000 becomes 2000. It serves as a whole row for passive rates and
// as one step in rows that first bring about a condition.
void chainDealsDouble(MemberSkillTest& t) { EXPECT_EQ(t.chainAttackDamage(), 2 * kLeaderAttack); }

// The leader's recovery of 100 after the party lost 500 HP.
float recoveredAfterHit(MemberSkillTest& t) {
    // The hit makes room for the recovery: from 1000 the party falls to 500, so the largest amount
    // asked of it, 300, stays below the maximum. At full HP a recovery could not show.
    t.hitParty(1, 500);
    const float hurt = t.partyHp();
    useLeaderSkill(t);
    return t.partyHp() - hurt;
}

// The rows share one enemy of 1000000 HP, and its defence is 0 unless a row sets it. A row needs
// skills that bring about its effect and a check whose number differs from what the battle gives
// without them.
const std::vector<EffectCase> kEffects = {
    {0, "damage of the owner's attack times the value", {memberSkill(0, "2")},
     [](MemberSkillTest& t) {
         // 1000 times the value 2 gives 2000.
         EXPECT_EQ(enemyHpLost(t, useLeaderSkill), 2 * kLeaderAttack);
         EXPECT_FALSE(t.memberSkillOf(0)->active) << "a damage skill ends at once";
         EXPECT_EQ(t.member(0)->damageDealt, 2000u);
     }},
    {1, "the enemies' turn attack doubled", {withTarget(passive(1, "2"), 2)},
     [](MemberSkillTest& t) {
         EXPECT_FLOAT_EQ(t.enemyTurnDamage(), 60) << "the enemy's turn attack of 30, doubled";
         EXPECT_FALSE(MemberSkillTest::errorShown(301));
     },
     {MemberPlan{}}, 0, 1},
    {2, "the party's attack doubled", {passive(2, "2")},
     [](MemberSkillTest& t) {
         chainDealsDouble(t);
         EXPECT_FALSE(MemberSkillTest::errorShown(301));
     }},
    {3, "enemy balls of element 2 turn to 3, also those launched while it runs", {withTarget(memberSkill(3, "3", "1", 1), 0, 2)},
     [](MemberSkillTest& t) {
         // The ball of element 4 is the control: it shows that the skill picks by element and does
         // not repaint the whole field.
         BallSprite* two = t.placeBall(2, 200, 600);
         BallSprite* four = t.placeBall(4, 400, 600);
         useLeaderSkill(t);
         EXPECT_EQ(two->ballElement, 3);
         EXPECT_EQ(four->ballElement, 4);
         EXPECT_EQ(t.placeBall(2, 300, 700)->ballElement, 3) << "a launched ball of element 2";
         // The skill lasts 1 s and the wait allows 3, so a skill that never ends fails here
         // instead of hanging the test.
         ASSERT_GT(t.framesUntil([&] { return !t.memberSkillOf(0)->active; }, 3 * kFramesPerSecond), 0);
         EXPECT_EQ(t.placeBall(2, 300, 800)->ballElement, 2) << "launches after the skill ended";
     }},
    {4, "recovery of the heal power (with the combo) times the value", {memberSkill(4, "2")},
     [](MemberSkillTest& t) {
         // Heal power 100 times 2 takes the party from 500 to 700. No chain has been made, so the
         // combo adds nothing.
         EXPECT_FLOAT_EQ(recoveredAfterHit(t), 200);
         EXPECT_FALSE(t.memberSkillOf(0)->active);
     }},
    {5, "enemy balls fly at half speed while it runs", {memberSkill(5, "0.5", "1", 10)},
     [](MemberSkillTest& t) {
         BallSprite* ball = t.placeBall(2, 320, 800);
         // The same flight before the use gives the normal 30 points, against which the 15 below
         // count as half.
         EXPECT_NEAR(ballTravel(t, ball, 30), 30, 0.5f);
         useLeaderSkill(t);
         // The 10 s are stored as 10 times 0.5 = 5 and run down at half speed, which comes to 10 s
         // again. The one frame since the use has taken 0.5 / 60.
         EXPECT_FLOAT_EQ(t.memberSkillOf(0)->remaining, 5 - 0.5f / kFramesPerSecond)
             << "it counts 5 down at half speed";
         EXPECT_NEAR(ballTravel(t, ball, 30), 15, 0.5f);
         EXPECT_TRUE(t.battle->skillStore.skillSlowActive);
         const int ended = t.framesUntil([&] { return !t.memberSkillOf(0)->active; }, 20 * kFramesPerSecond);
         // Of the 600 frames, 1 went by in useLeaderSkill and 30 in ballTravel, which leaves 569.
         EXPECT_NEAR(ended, 10 * kFramesPerSecond - 31, 2) << "10 s of field time in all";
         EXPECT_FALSE(t.battle->skillStore.skillSlowActive);
     }},
    {6, "enemy balls and the turn clock stand still while it runs", {memberSkill(6, "0", "1", 10)},
     [](MemberSkillTest& t) {
         BallSprite* ball = t.placeBall(2, 320, 800);
         useLeaderSkill(t);
         // Read after the use, because the clock still runs while the skill charges.
         const float clock = t.battle->phase.phaseTimer;
         EXPECT_EQ(ballTravel(t, ball, 30), 0);
         EXPECT_EQ(t.battle->phase.phaseTimer, clock);
     }},
    {7, "nothing", {memberSkill(7)}, inert},
    {8, "poison: a tenth of the owner's attack every 2 s", {memberSkill(8, "0.1", "2")},
     [](MemberSkillTest& t) {
         useLeaderSkill(t);
         EXPECT_TRUE(t.enemy(0)->poisoned);
         // Taken after the use's own frame, so the drop waited for is the first tick, due after
         // value2 = 2 s, or about 120 frames. It costs 0.1 times 1000 = 100.
         const double hp = t.enemy(0)->hp;
         const int tick = t.framesUntil([&] { return t.enemy(0)->hp < hp; }, 4 * kFramesPerSecond);
         EXPECT_NEAR(tick, 2 * kFramesPerSecond, 2);
         EXPECT_EQ(hp - t.enemy(0)->hp, 100);
     }},
    {9, "the party's HP maximum grows by half", {passive(9, "1.5")},
     [](MemberSkillTest& t) {
         EXPECT_FLOAT_EQ(t.partyHpMax(), 1500);
         // The current HP rises along with the maximum, so the party starts the battle full.
         EXPECT_FLOAT_EQ(t.partyHp(), 1500);
     }},
    {10, "guts: a healthy party survives a fatal hit with 1 HP", {passive(10, "0.5")},
     [](MemberSkillTest& t) {
         // Five times the party's 1000 HP, so that no other effect could explain a survivor.
         t.hitParty(1, 5000);
         EXPECT_FLOAT_EQ(t.partyHp(), 1);
     }},
    {11, "attack doubled from combo 1 on", {passive(11, "1", "2")}, chainDealsDouble},
    {12, "nothing", {memberSkill(12)}, inert},
    {13, "rapid-fire damage doubled", {passive(13, "2"), memberSkill(26)},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, volleyLanded), 200) << "the volley of 100, doubled"; }},
    {14, "damage taken halved", {passive(14, "0.5")},
     [](MemberSkillTest& t) {
         // 100 times the rate 0.5 leaves 50; hitParty returns what the party really lost.
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 50);
         EXPECT_NE(t.battle->getChildByTag(status_tag::kDamageCutLine + 1), nullptr) << "the cut line shows";
     }},
    {15, "nothing", {memberSkill(15)}, inert},
    {16, "the enemies' defence halved", {passive(16, "0.5")},
     [](MemberSkillTest& t) { EXPECT_EQ(t.chainAttackDamage(), kLeaderAttack - 200); },
     {MemberPlan{}}, 400},
    {17, "the chain tap's radius grows by the value", {passive(17, "20")},
     [](MemberSkillTest& t) {
         // Tapping a ball sets off a chain tap at its place. A frame runs after the ball is placed
         // and another after the tap, so the battle has handled both when the list is read.
         t.placeBall(2, 320, 600);
         t.frames(1);
         t.tap(320, 600);
         t.frames(1);
         // Stays -1 if no chain tap is found, which then fails the check instead of passing on a
         // leftover number.
         int radius = -1;
         for (engine::Ref* object : t.battle->tapCombat.taps())
             if (auto* chainTap = static_cast<TapSprite*>(object); chainTap->mode != 0) radius = chainTap->tapRadius;
         EXPECT_EQ(radius, 15 + 20);
     }},
    {18, "the attack boost doubles the attack", {passive(18, "2")}, chainDealsDouble},
    {19, "damage of the value", {memberSkill(19, "500")},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, useLeaderSkill), 500); }},
    {20, "shields in every lane stop the enemy balls", {passive(20, "-1")},
     [](MemberSkillTest& t) {
         EXPECT_TRUE(t.battle->shields->isVisible());
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 0);
     }},
    {21, "the turn-end attack grows by the counter rate, which it spends", {memberSkill(21, "3", "1", 60)},
     [](MemberSkillTest& t) {
         // The skill lasts 60 s, far longer than this row plays, so finding it ended below means
         // that the attack spent it and not that its time ran out.
         useLeaderSkill(t);
         // Read before the chain, so that the whole loss up to the end of the attack counts: 3
         // times 1000.
         const double hp = t.enemy(0)->hp;
         t.completeChain(1);
         // The two waits follow the turn in order, first until the counter attack begins, then
         // until the attack is over. Waiting for the second alone could succeed before the attack
         // has started.
         ASSERT_GT(t.framesUntil([&] { return t.battle->turn.counterAttack; }, 10 * kFramesPerSecond), 0);
         ASSERT_GT(t.framesUntil([&] { return !t.battle->turn.attackActive; }, 10 * kFramesPerSecond), 0);
         EXPECT_EQ(hp - t.enemy(0)->hp, 3 * kLeaderAttack);
         EXPECT_FALSE(t.memberSkillOf(0)->active);
         // The store answers -1 when no counter rate is left in it.
         EXPECT_EQ(t.battle->skillStore.counterRateMax(), -1);
     },
     {MemberPlan{}}, 0, 1, true},
    {22, "attack doubled at full HP", {passive(22, "2")}, chainDealsDouble},
    {23, "damage taken at full HP halved", {passive(23, "0.5")},
     [](MemberSkillTest& t) {
         // The first hit finds 1000 of 1000 HP and costs 50. The second finds 950, so the
         // condition fails and the full 100 is lost.
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 50);
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 100) << "no longer at full HP";
     }},
    {24, "recovery of the heal power without the combo", {memberSkill(24, "1")},
     [](MemberSkillTest& t) { EXPECT_FLOAT_EQ(recoveredAfterHit(t), 100); }},
    {25, "recovery of the value", {memberSkill(25, "300")},
     [](MemberSkillTest& t) { EXPECT_FLOAT_EQ(recoveredAfterHit(t), 300); }},
    {26, "one rapid-fire volley", {memberSkill(26)},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, volleyLanded), 100) << "a tenth of the leader's attack"; }},
    {27, "a hit taken heals half of it back", {withTiming(passive(27, "0.5"), 3)},
     [](MemberSkillTest& t) {
         // A net loss: 100 taken and 100 times 0.5 given back.
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 50);
         EXPECT_FLOAT_EQ(t.hitParty(1, 100), 50) << "on every hit";
     }},
    {28, "damage of 10000 at full HP", {memberSkill(28, "1")},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, useLeaderSkill), 10000); }},
    {29, "the other member skills run 3 s longer",
     {memberSkill(29, "3", "1", 30), at(withRecast(memberSkill(18, "2", "1", 1), "0.1"), 1)},
     [](MemberSkillTest& t) {
         ASSERT_TRUE(t.chargeAll());
         // The leader goes first, so the extension is in force when the other skill starts. That
         // one would run 1 s by itself and now ends after 1 + 3 = 4 s, or 240 frames.
         t.battle->skillUseAtChara(t.member(0));
         t.battle->skillUseAtChara(t.member(1));
         const int frames = t.framesUntil([&] { return !t.memberSkillOf(1)->active; }, 10 * kFramesPerSecond);
         EXPECT_NEAR(frames, 4 * kFramesPerSecond, 2) << "1 s and 3 s more";
         EXPECT_TRUE(t.memberSkillOf(0)->active);
     },
     {MemberPlan{}, kSecondMember}},
    {30, "the members' gauges charge twice as fast",
     {memberSkill(30, "2"), at(withRecast(memberSkill(18), "10"), 1)},
     [](MemberSkillTest& t) {
         // The normal pace first: a recast of 10 s gives 10 percent in 60 frames, and the
         // multiplier 2 then gives 20 in the same time.
         EXPECT_NEAR(gaugeGain(t, 1, 60), 10, 0.01f);
         useLeaderSkill(t);
         EXPECT_NEAR(gaugeGain(t, 1, 60), 20, 0.01f);
     },
     {MemberPlan{}, kSecondMember}},
    {31, "mini-bosses of element 2 leave the field", {withTarget(memberSkill(31, "7"), 0, 2)},
     [](MemberSkillTest& t) {
         BallSprite* miniBoss = t.placeBall(2, 320, 700, 4);
         // Proves that the ball was listed as a mini-boss to begin with; otherwise its absence
         // after the use would mean nothing.
         ASSERT_TRUE(t.battle->tapCombat.miniBosses().containsObject(miniBoss));
         useLeaderSkill(t);
         EXPECT_FALSE(t.battle->tapCombat.balls().containsObject(miniBoss));
         EXPECT_FALSE(t.battle->tapCombat.miniBosses().containsObject(miniBoss));
     }},
    {32, "the enemy balls break into a chain", {memberSkill(32)},
     [](MemberSkillTest& t) {
         std::vector<BallSprite*> balls = {t.placeBall(2, 120, 600), t.placeBall(2, 320, 600), t.placeBall(2, 520, 600)};
         useLeaderSkill(t);
         // The pointers are compared with the list and not followed, since a ball that has left
         // the field may no longer exist.
         for (BallSprite* ball : balls) EXPECT_FALSE(t.battle->tapCombat.balls().containsObject(ball));
         EXPECT_EQ(t.battle->tapCombat.chainRun().rengekiCount, 1) << "the three balls made one chain";
     }},
    {33, "one chain is counted", {memberSkill(33)},
     [](MemberSkillTest& t) {
         useLeaderSkill(t);
         EXPECT_EQ(t.battle->tapCombat.chainRun().rengekiCount, 1);
         EXPECT_EQ(t.member(0)->power, -1) << "the leader of the owner's element is to attack";
     }},
    {34, "the party gives a share of its HP and every member a stored use",
     {memberSkill(34), at(withRecast(memberSkill(18), "1000"), 1)},
     [](MemberSkillTest& t) {
         // With a recast of 1000 s the second member gains 0.1 percent a second, so its stored use
         // can only have come from the leader's skill.
         useLeaderSkill(t);
         // Between a half and 1 / 2.9 of the 2000 HP.
         EXPECT_GE(t.partyHp(), 1000);
         // 2000 / 2.9 is cut to 689, so at least that much is given and at most 1311 HP remain.
         EXPECT_LE(t.partyHp(), 2000 - std::trunc(2000 / 2.9f));
         EXPECT_EQ(t.member(1)->skillCount, 1);
     },
     {MemberPlan{}, kSecondMember}},
    {35, "damage of half the enemy's HP", {memberSkill(35, "0.5")},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, useLeaderSkill), 500000); }},
    {36, "enemy balls in flight change their element, later ones do not", {withTarget(memberSkill(36, "3"), 0, 2)},
     [](MemberSkillTest& t) {
         BallSprite* ball = t.placeBall(2, 200, 600);
         useLeaderSkill(t);
         EXPECT_EQ(ball->ballElement, 3);
         // The contrast with effect 3: this skill acts once and ends, so a ball placed after the
         // use keeps its element.
         EXPECT_EQ(t.placeBall(2, 300, 700)->ballElement, 2);
         EXPECT_FALSE(t.memberSkillOf(0)->active);
     }},
    {37, "damage of the value at full HP", {memberSkill(37, "100", "900")},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, useLeaderSkill), 100); }},
    {38, "another member's gauge charges 5 s at once",
     {withTarget(memberSkill(38, "5"), 10), at(withRecast(memberSkill(18), "100"), 1)},
     [](MemberSkillTest& t) { EXPECT_NEAR(gaugeGainOfUse(t, 1), 5, 0.001f) << "1 percent a second"; },
     {MemberPlan{}, kSecondMember}},
    {39, "another member's gauge gains 40 percent at once",
     {withTarget(memberSkill(39, "40"), 10), at(withRecast(memberSkill(18), "100"), 1)},
     [](MemberSkillTest& t) { EXPECT_NEAR(gaugeGainOfUse(t, 1), 40, 0.001f); },
     {MemberPlan{}, kSecondMember}},
    {40, "attack times an unrounded rate", {passive(40, "1.26")},
     [](MemberSkillTest& t) { EXPECT_EQ(t.chainAttackDamage(), 1260); }},
    {41, "attack times an unrounded rate", {passive(41, "1.26")},
     [](MemberSkillTest& t) { EXPECT_EQ(t.chainAttackDamage(), 1260); }},
    {42, "attack doubled while a slow skill runs",
     {passive(42, "1", "2"), at(memberSkill(5, "1", "1", 60), 1)},
     [](MemberSkillTest& t) {
         // The slow skill has a speed value of 1, so it slows nothing down, yet it counts as
         // running, and that is all the rate asks for.
         ASSERT_TRUE(t.useSkill(1));
         chainDealsDouble(t);
     },
     {MemberPlan{}, kSecondMember}},
    {43, "damage of the second value while a slow skill runs",
     {memberSkill(43, "1", "3"), at(memberSkill(5, "1", "1", 60), 1)},
     [](MemberSkillTest& t) {
         // Both gauges have to be full beforehand, so that the leader's use can follow the slow
         // skill without frames in between. The first value would deal 1000, the second deals 3
         // times 1000.
         ASSERT_TRUE(t.chargeAll());
         t.battle->skillUseAtChara(t.member(1));
         EXPECT_EQ(enemyHpLost(t, [](MemberSkillTest& u) { u.battle->skillUseAtChara(u.member(0)); }),
                   3 * kLeaderAttack);
     },
     {MemberPlan{}, kSecondMember}},
    {44, "damage of the second value while time stands still",
     {memberSkill(44, "1", "3"), at(memberSkill(6, "0", "1", 60), 1)},
     [](MemberSkillTest& t) {
         // As for effect 43, but the condition is the time stop of effect 6.
         ASSERT_TRUE(t.chargeAll());
         t.battle->skillUseAtChara(t.member(1));
         EXPECT_EQ(enemyHpLost(t, [](MemberSkillTest& u) { u.battle->skillUseAtChara(u.member(0)); }),
                   3 * kLeaderAttack);
     },
     {MemberPlan{}, kSecondMember}},
    {45, "damage that ignores defence", {memberSkill(45, "1")},
     [](MemberSkillTest& t) { EXPECT_EQ(enemyHpLost(t, useLeaderSkill), kLeaderAttack); },
     {MemberPlan{}}, 400},
    {46, "rapid-fire shots fly twice as fast", {passive(46, "2", "1"), memberSkill(26)},
     [](MemberSkillTest& t) {
         // The shots are looked at straight after the use, without a further frame, while they are
         // still in flight.
         ASSERT_TRUE(t.useSkill(0));
         float speed = 0;
         for (engine::Ref* object : t.battle->tapCombat.balls())
             if (auto* shot = static_cast<BallSprite*>(object); shot->balkanShot) speed = shot->velocity.length();
         EXPECT_NEAR(speed, 3000, 0.5f);
     }},
    {47, "attack doubled and the heal power tripled", {passive(47, "2", "3"), memberSkill(24, "1")},
     [](MemberSkillTest& t) {
         // The chain made here cannot raise the recovery checked next, because effect 24 leaves
         // the combo out: 100 times 3 gives 300.
         chainDealsDouble(t);
         EXPECT_FLOAT_EQ(recoveredAfterHit(t), 300);
     }},
    {48, "a completed chain counts twice", {passive(48, "1")},
     [](MemberSkillTest& t) {
         // One chain of the leader's element counts 1 by itself and 1 more through the skill's
         // value.
         t.completeChain(1);
         EXPECT_EQ(t.battle->tapCombat.chainRun().rengekiCount, 2);
     }},
    {49, "attack doubled when element 1 is charged", {passive(49, "1", "2")}, chainDealsDouble},
};

class SkillEffectTableTest : public MemberSkillTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(SkillEffectTableTest, TheEffectShowsInTheBattle) {
    const EffectCase& c = GetParam();
    // Switched on before the party and the battle are built; of the rows, effect 21 asks for it.
    if (c.buttonAttack) nativeSetButtonAttackEnable(1);
    addParty(c.party);
    // Skills name their owners by slot, so the party comes first, and start builds the battle from
    // both. A skill added later would miss the set-up.
    for (const SkillPlan& skill : c.skills) addSkill(skill);
    // The HP is high enough that no row kills the enemy, and it is what effect 35 halves to
    // 500000.
    start(1000000, c.enemyDef, c.limitTime);
    c.play(*this);
}

// The suffix is the effect's number, so a single row can be run by name. GoogleTest wants these
// names to be unique, so a second row for the same effect would clash.
INSTANTIATE_TEST_SUITE_P(Effects, SkillEffectTableTest, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& info) {
                             return "Effect" + std::to_string(info.param.effect);
                         });

TEST(SkillEffectTable, HasEveryKindOnce) {
    std::vector<int> counts(50, 0);
    // at() throws for an effect outside 0 to 49, also for a negative one, which the cast turns
    // into a huge index. A stray number therefore fails the test instead of writing past the
    // counts.
    for (const EffectCase& c : kEffects) counts.at(static_cast<size_t>(c.effect)) += 1;
    for (size_t kind = 0; kind < counts.size(); ++kind) EXPECT_EQ(counts[kind], 1) << "effect " << kind;
}

}  // namespace
}  // namespace combat_test
