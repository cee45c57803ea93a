// The bullet timetable through real frames: rows fire when the tap clock
// passes their time, late rows start where they would have been, rows that
// cannot fire are consumed, the table replays every turn, and mini-bosses
// fly in with their hit-point window.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BallFixture.h"
#include "combat/EnemyStates.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// Keeps its own record of launches because the battle's list only holds balls that are still on
// the field. A count taken over a whole turn has to come from `launches`, not from `ballsOf`.
class BulletTimetableTest : public LaunchTest {
protected:
    // Every ball that has appeared on the field so far, in order, kept alive.
    const std::vector<engine::RefPtr<BallSprite>>& launched(const QuestBattle& battle) {
        // The insert succeeds only the first time a pointer is met, so this can run any number of
        // times per frame without recording a ball twice.
        for (BallSprite* ball : ballsOf(battle)) {
            if (seen.insert(ball).second) launches.emplace_back(ball);
        }
        return launches;
    }
    // Runs frames, noting every launch, until `done` holds.
    int watchUntil(const QuestBattle& battle, const std::function<bool()>& done, int limit = 3000) {
        // The record is brought up to date before `done` is asked, so when the wait ends
        // `launches` already holds the balls on the field at that moment. Callers treat a result
        // above 0 as success.
        return framesUntil(
            [&] {
                launched(battle);
                return done();
            },
            limit);
    }

    // Pointers serve here as identities only. They stay unique because `launches` holds a
    // reference to each ball, so a freed address cannot come back as a new ball and be taken for
    // one already seen.
    std::set<const BallSprite*> seen;
    std::vector<engine::RefPtr<BallSprite>> launches;
};

// A row fires in the first frame that begins with the clock past its time, and the ball is then
// moved on by the time it is late. With the clock at 2.1 the row is 0.1 s late, so at speed 300
// the ball starts 30 points below 870 and then flies one normal frame.
TEST_F(BulletTimetableTest, RowHandledLateStartsWhereItWouldHaveBeen) {
    addBattle();
    addMove(1, kPartyRank, {"300"});
    addBulletRow({.shootTime = "2.0", .shootPosX = "0.25"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return battle.phase.phaseTimer > 1.8f; }), 0);
    ASSERT_TRUE(battle.tapCombat.balls().empty());

    // One long frame carries the tap clock well past the row's time.
    engine::Director::getInstance()->setFixedFrameStep(0.3f);
    // The clock passes 2.0 within this frame, yet nothing launches: the timetable is compared with
    // the clock as the previous frame left it.
    frames(1);
    // The normal step must be back before the launch frame, because the expected height counts
    // exactly one `kStep` of flight after the launch.
    engine::Director::getInstance()->setFixedFrameStep(kStep);
    ASSERT_TRUE(battle.tapCombat.balls().empty()) << "the row waits for a frame whose clock is past it";
    // Read before the launch frame, since that frame moves the clock on and the lateness is
    // measured from this value.
    const float clockBeforeLaunch = battle.phase.phaseTimer;
    // At least 0.05 s late means at least 15 points of fall at speed 300, far more than the 0.01
    // tolerance below, so a ball that started at 870 without catching up could not pass.
    ASSERT_GT(clockBeforeLaunch, 2.05f);
    frames(1);

    std::vector<BallSprite*> balls = ballsOf(battle);
    ASSERT_EQ(balls.size(), 1u);
    // A quarter of the 640 wide screen: 0.25 * 640 = 160.
    EXPECT_FLOAT_EQ(balls[0]->getPositionX(), 160);
    // Late by (clock - 2.0) at launch, then one ordinary frame of flight.
    EXPECT_NEAR(balls[0]->getPositionY(), 870 - 300 * (clockBeforeLaunch - 2.0f + kStep), 0.01f);
    EXPECT_FLOAT_EQ(balls[0]->damage, kBulletAp);
    EXPECT_EQ(battle.ballLauncher.firedCount(), 1u);
}

// The rows are entered as 1.0, 0.5, 1.0 and carry different elements, so the order of the elements
// on the field shows the order of firing: 5 first, then 2 and 4 as they stand in the table.
TEST_F(BulletTimetableTest, RowsOfEqualTimeFireInOneFrameInTableOrder) {
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "1.0", .attr = "2"});
    addBulletRow({.shootTime = "0.5", .attr = "5", .enemyId = "305002"});
    addBulletRow({.shootTime = "1.0", .attr = "4"});
    QuestBattle& battle = startToTapPhase();

    ASSERT_GT(framesUntil([&] { return battle.tapCombat.balls().count() == 1; }), 0);
    // Stops at the first frame with more than one ball. Finding three balls then, not two, proves
    // that both rows of time 1.0 fired in that same frame.
    ASSERT_GT(framesUntil([&] { return battle.tapCombat.balls().count() > 1; }), 0);
    std::vector<BallSprite*> balls = ballsOf(battle);
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0]->ballElement, 5);
    EXPECT_EQ(balls[1]->ballElement, 2);
    EXPECT_EQ(balls[2]->ballElement, 4);
    // Equal heights show that neither ball of the pair was moved a frame longer than the other.
    EXPECT_EQ(balls[1]->getPositionY(), balls[2]->getPositionY());
}

// The table replays every turn; an "attr" 0 row never fires, in any turn.
TEST_F(BulletTimetableTest, TableReplaysEveryTurnWithoutItsAttrZeroRows) {
    addBattle();
    addMove(1, kPartyRank, {"400"});
    addBulletRow({.shootTime = "0.5", .attr = "0", .enemyId = "302001"});
    addBulletRow({.shootTime = "0.5", .attr = "3"});
    QuestBattle& battle = startToTapPhase();
    // Watches the turn to its end, since a ball at speed 400 may be gone from the field before the
    // phase changes.
    EXPECT_GT(watchUntil(battle, [&] { return battle.phase.battlePhase != phase::kTapPhase; }), 0);
    EXPECT_EQ(launches.size(), 1u);
    // Two rows handled but one ball launched: the row with "attr" 0 is marked as fired without
    // creating anything.
    EXPECT_EQ(battle.ballLauncher.firedCount(), 2u);
    ASSERT_GT(watchUntil(battle, [&] { return battle.phase.battlePhase == phase::kTapPhase; }), 0);
    EXPECT_FALSE(battle.ballLauncher.isFired(1)) << "the turn start makes every row pending again";
    // Waits past 0.5 on the second turn's clock, so both rows have had their chance to fire again.
    EXPECT_GT(watchUntil(battle, [&] { return battle.phase.phaseTimer > 1; }), 0);
    ASSERT_EQ(launches.size(), 2u);
    for (const auto& ball : launches) EXPECT_EQ(ball->ballElement, 3);
}

// Move rows are looked up by type and rank together. Types 1 and 2 both exist here, but only for
// the next rank, so neither timetable row finds its motion.
TEST_F(BulletTimetableTest, RankWithoutMoveRowsLeavesTheTimetableSilent) {
    addBattle();
    addMove(1, kPartyRank + 1, {"100"});
    addMove(2, kPartyRank + 1, {"100", "0.5", "0.2"});
    addBulletRow({.shootTime = "0.2"});
    addBulletRow({.shootTime = "0.4", .moveType = "2"});
    QuestBattle& battle = startToTapPhase();
    // A clock above 1 lies past both row times, 0.2 and 0.4, so an empty record means the rows
    // were refused, not that they are still waiting.
    EXPECT_GT(watchUntil(battle, [&] { return battle.phase.phaseTimer > 1; }), 0);
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(battle.ballLauncher.firedCount(), 2u) << "rows without a move row are consumed";
}

// The foreign row is used up after a single frame, without waiting for its own time of 0.2. The
// second row, due at 5, must stay pending, which shows that only the foreign one was consumed.
TEST_F(BulletTimetableTest, RowsOfOtherPartiesAreConsumedAtOnce) {
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.partyId = "11", .shootTime = "0.2"});
    addBulletRow({.shootTime = "5"});
    QuestBattle& battle = startToTapPhase();
    frames(1);
    EXPECT_EQ(battle.ballLauncher.firedCount(), 1u);
    EXPECT_TRUE(battle.ballLauncher.isFired(0));
    EXPECT_FALSE(battle.ballLauncher.isFired(1));
}

TEST_F(BulletTimetableTest, ColourChangeReplacesTheElementOfEnemyBallsButNotOfMiniBosses) {
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "0.5", .attr = "2"});
    addBulletRow({.shootTime = "0.5", .attr = "3"});
    addBulletRow({.shootTime = "0.5", .attr = "2", .enemyId = "402003", .arg1 = "100"});
    QuestBattle& battle = startToTapPhase();
    // Both changes apply to element 2, and the ball ends up with 4: the filled slot 1 wins over
    // slot 3, and the empty slot 0 before it does not stop the search.
    battle.ballLauncher.setBallElementChange(2, 1, 4);  // slot 0 stays empty
    battle.ballLauncher.setBallElementChange(2, 3, 5);
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);

    std::vector<BallSprite*> balls = ballsOf(battle);
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0]->ballElement, 4);
    // The picture has to follow the new element too. Comparing pointers works because the cache
    // hands out one texture object per file name.
    EXPECT_EQ(balls[0]->getTexture(), engine::TextureCache::shared().addImage("304001.png"));
    EXPECT_EQ(balls[1]->ballElement, 3);
    // The mini-boss row also carries element 2, so it would have become 4 had the change applied
    // to it.
    EXPECT_EQ(balls[2]->ballElement, 2);
}

TEST_F(BulletTimetableTest, MiniBossFliesInWithItsHitPointWindow) {
    addBattle({kPartyEnemy}, ",\"add_mboss_hp\":200,\"add_mboss_atk\":7");
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "0.5", .shootPosX = "0.75", .attr = "5", .enemyId = "402003", .arg1 = "1000.9",
                  .arg2 = "50"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);

    // A mini-boss sits in the ordinary ball list but is an EnemyStates object. The cast gives null
    // for a plain ball, so it must be asserted before the fields are read.
    auto* miniBoss = dynamic_cast<EnemyStates*>(ballsOf(battle)[0]);
    ASSERT_NE(miniBoss, nullptr);
    EXPECT_TRUE(battle.tapCombat.miniBosses().containsObject(miniBoss));
    // Both values come from the enemy id 402003: the leading 4 is the type and the trailing 003
    // the number.
    EXPECT_EQ(miniBoss->enemyType, 4);
    EXPECT_EQ(miniBoss->enemyNumber, 3);
    EXPECT_EQ(miniBoss->ballElement, 5);
    EXPECT_EQ(miniBoss->hp, 1200);  // trunc(1000.9) + 200, growth factors 1
    EXPECT_EQ(miniBoss->hpMax, 1200);
    // The launch argument plus the battle's extra attack: 50 + 7 = 57.
    EXPECT_FLOAT_EQ(miniBoss->damage, 57);
    EXPECT_EQ(miniBoss->getParent(), &battle);
    EXPECT_EQ(miniBoss->getZOrder(), 202);
    EXPECT_FLOAT_EQ(miniBoss->getPositionX(), 480);
    EXPECT_EQ(miniBoss->homePosition, miniBoss->getPosition()) << "its home flies with it";
    ASSERT_TRUE(miniBoss->hpMeter);
    EXPECT_EQ(miniBoss->hpMeter->getParent(), &battle);
    EXPECT_EQ(miniBoss->hpMeter->getZOrder(), 400);
    EXPECT_EQ(miniBoss->hpMeter->getOpacity(), 255) << "the status flash shows the window";
    EXPECT_FALSE(miniBoss->trailA);
    EXPECT_EQ(battle.tapCombat.AliveBallCount_MiniBoss(), 1);
}

// Trails are children of the battle, not of the ball, so their own z-order of 201 against the
// ball's 202 is what draws them underneath.
TEST_F(BulletTimetableTest, EnemyBallsPutTheirTrailsOnTheLayerBelowThem) {
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "0.5"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);
    BallSprite* ball = ballsOf(battle)[0];
    EXPECT_EQ(ball->getZOrder(), 202);
    // Both trails must exist before the loop below follows the pointers.
    ASSERT_TRUE(ball->trailA && ball->trailB);
    for (engine::Sprite* trail : {ball->trailA.get(), ball->trailB.get()}) {
        EXPECT_EQ(trail->getParent(), &battle);
        EXPECT_EQ(trail->getZOrder(), 201);
    }
}

TEST_F(BulletTimetableTest, HostCanTurnTheTrailsOff) {
    // The same row gives a ball with trails in the test above, so their absence here comes from
    // this setting alone.
    nativeSetNoEnemyAfterDisable(1);
    addBattle();
    addMove(1, kPartyRank, {"100"});
    addBulletRow({.shootTime = "0.5"});
    QuestBattle& battle = startToTapPhase();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);
    EXPECT_FALSE(ballsOf(battle)[0]->trailA);
}

}  // namespace
}  // namespace tapcombat_test
