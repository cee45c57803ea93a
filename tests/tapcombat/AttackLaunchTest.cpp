// The party's attack balls sent at the enemies (each with its twin), the
// choice of target from the rotating cursor, the locked target of
// button-attack mode, and the ball counts the tap phase ends by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallFixture.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallLauncher.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// Enemies of elements 1, 3 and 3 (the EE digits of their ids).
const std::vector<int> kEnemyIds = {201005, 203007, 203008};

// Calls the launcher directly on a started battle, so most checks follow the launch with no frame
// in between.
class AttackLaunchTest : public LaunchTest {
protected:
    QuestBattle& startAgainstThree() {
        addBattle(kEnemyIds);
        return startToTapPhase();
    }
    // Attack balls of a member standing at (320, 150), one per element, not yet on the layer.
    static engine::RefPtr<engine::Array> attackBalls(const std::vector<int>& elements) {
        // The members are made on the spot and belong to no party. Their element, power and
        // position are what the launched balls are checked against, and the 2 passed below comes
        // back as memberIndex.
        engine::RefPtr<engine::Array> balls = engine::Array::create();
        for (int element : elements) {
            CharaSprite* member = CharaSprite::create();
            member->element = element;
            member->power = 300;
            member->setPosition(320, 150);
            balls->addObject(BallSprite::getLaunchBall(member, false, 2));
        }
        return balls;
    }
    static EnemyStates* enemy(const QuestBattle& battle, int index) {
        return battle.enemies->at<EnemyStates>(static_cast<size_t>(index));
    }
};

// One launch: the enemies' hit points, the balls, the cursor before and after, and the targets
// expected. A result of 0 means something flew, 1 that nothing found a target.
struct TargetCase {
    std::string name;
    std::vector<double> enemyHp;
    std::vector<int> ballElements;
    int element;  // 0: any enemy, else the ball's own element
    int cursorIn;
    int result;
    std::vector<int> targets;  // enemy index of each launched pair
    int cursorOut;
};

// The cursor ends one past the last enemy chosen and may rest at 3, the enemy count, until the
// next search wraps it. In BallsTakeTheirTurns it goes from 0 to 1, 2 and 3 as the balls pick
// enemies 0, 1 and 2. In BallWithoutATargetIsLeftOut the element 3 ball takes enemy 1, then the
// element 2 ball searches in vain and leaves it at 3.
const std::vector<TargetCase> kTargetCases = {
    {"FirstOfTheBallsElementFromTheCursor", {500, 500, 500}, {3}, 3, 0, 0, {1}, 2},
    {"NextOneFromTheCursor", {500, 500, 500}, {3}, 3, 2, 0, {2}, 3},
    {"CursorPastTheEndWrapsOnce", {500, 500, 500}, {3}, 3, 3, 0, {1}, 2},
    {"NegativeCursorStartsAtTheFirst", {500, 500, 500}, {1}, 1, -1, 0, {0}, 1},
    {"DeadEnemiesAreSkipped", {500, 0, 500}, {3}, 3, 0, 0, {2}, 3},
    {"NoLivingEnemyOfTheElement", {500, 0, 0}, {3}, 3, 0, 1, {}, 3},
    {"AnyElement", {0, 500, 500}, {1}, 0, 0, 0, {1}, 2},
    {"BallsTakeTheirTurns", {500, 500, 500}, {1, 3, 3}, 1, 0, 0, {0, 1, 2}, 3},
    {"BallWithoutATargetIsLeftOut", {500, 500, 500}, {3, 2}, 2, 1, 0, {1}, 3},
};

TEST_F(AttackLaunchTest, ChoosesItsTargetsFromTheCursor) {
    QuestBattle& battle = startAgainstThree();
    ASSERT_EQ(battle.enemies->count(), 3u);
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.name);
        // All cases share one battle, so every enemy's hit points are set again for each.
        for (int i = 0; i < 3; ++i) enemy(battle, i)->hp = c.enemyHp[static_cast<size_t>(i)];
        // Balls of earlier cases are still in the list, so new ones are found from this offset.
        const size_t before = battle.tapCombat.balls().count();
        engine::RefPtr<engine::Array> balls = attackBalls(c.ballElements);
        int cursor = c.cursorIn;

        EXPECT_EQ(battle.ballLauncher.BallLaunchforElement(c.element, balls.get(), &cursor), c.result);

        EXPECT_EQ(cursor, c.cursorOut);
        const std::vector<BallSprite*> field = ballsOf(battle);
        ASSERT_EQ(field.size(), before + 2 * c.targets.size());
        for (size_t pair = 0; pair < c.targets.size(); ++pair) {
            // A ball and its twin are added next to each other, so pair 1 sits at before + 2 and
            // before + 3.
            BallSprite* ball = field[before + 2 * pair];
            BallSprite* twin = field[before + 2 * pair + 1];
            EXPECT_EQ(ball->target.get(), enemy(battle, c.targets[pair]));
            EXPECT_EQ(twin->target.get(), ball->target.get());
        }
    }
}

TEST_F(AttackLaunchTest, EachBallFliesAsAPairCurvingOutToBothSides) {
    QuestBattle& battle = startAgainstThree();
    engine::RefPtr<engine::Array> balls = attackBalls({3});
    // Counted before the launch, so that the references taken by the balls can be told apart from
    // those already held.
    const unsigned targetReferences = enemy(battle, 1)->referenceCount();
    int cursor = 0;
    // Enemy 0 has element 1, so the search for element 3 from cursor 0 settles on enemy 1.
    ASSERT_EQ(battle.ballLauncher.BallLaunchforElement(3, balls.get(), &cursor), 0);

    std::vector<BallSprite*> field = ballsOf(battle);
    ASSERT_EQ(field.size(), 2u);
    BallSprite* ball = field[0];
    BallSprite* twin = field[1];
    EnemyStates* target = enemy(battle, 1);
    for (BallSprite* b : {ball, twin}) {
        EXPECT_EQ(b->getParent(), &battle);
        EXPECT_EQ(b->getZOrder(), 211);
        EXPECT_TRUE(b->playerBall);
        EXPECT_EQ(b->moveType, -1);
        EXPECT_EQ(b->targetType, target->enemyType);
        EXPECT_EQ(b->targetPoint, target->getPosition());
        EXPECT_EQ(b->getPosition(), engine::Vec2(320, 270)) << "120 points above the member";
        EXPECT_EQ(b->memberIndex, 2);
        EXPECT_EQ(b->ballElement, 3);
        EXPECT_EQ(b->getColor(), BallSprite::getElementColor(3));
    }
    // The ball carries the member's power of 300. Both are drawn and fly, but the hit is counted
    // for one.
    EXPECT_FLOAT_EQ(ball->damage, 300);
    EXPECT_FLOAT_EQ(twin->damage, -1) << "the twin does no damage";
    // The first ball sets off to the left and the twin to the right; the speed is compared with a
    // small tolerance for float rounding.
    EXPECT_LT(ball->velocity.x, 0);
    EXPECT_GT(twin->velocity.x, 0);
    EXPECT_NEAR(ball->velocity.length(), 1300, 1e-2f);
    EXPECT_EQ(target->referenceCount(), targetReferences + 2) << "both balls hold their target";
}

TEST_F(AttackLaunchTest, MissingEnemyEndsTheLaunch) {
    QuestBattle& battle = startAgainstThree();
    // Puts a hole between the enemies. The search passes enemy 0, whose element does not match,
    // and meets the hole, which gives -1 and launches neither ball.
    battle.enemies->insertObject(nullptr, 1);
    engine::RefPtr<engine::Array> balls = attackBalls({3, 3});
    int cursor = 0;
    EXPECT_EQ(battle.ballLauncher.BallLaunchforElement(3, balls.get(), &cursor), -1);
    EXPECT_TRUE(battle.tapCombat.balls().empty());
    EXPECT_FALSE(battle.tapCombat.targets().lockedTargetChosen);

    battle.enemies->removeObjectAtIndex(1);
    battle.enemies->removeAllObjects();
    EXPECT_EQ(battle.ballLauncher.BallLaunchforElement(0, balls.get(), &cursor), 1) << "no enemies: nothing flies";
    // A null ball list gives the same answer as having nothing to launch.
    EXPECT_EQ(battle.ballLauncher.BallLaunchforElement(0, nullptr, &cursor), 1);
}

// In button-attack mode a tap on an enemy after a chain locks it: every
// attack ball then flies to it, whatever its element or hit points.
TEST_F(AttackLaunchTest, LockedTargetTakesEveryBall) {
    nativeSetButtonAttackEnable(1);
    nativeSetChainComboMax(1);
    addMove(1, kPartyRank, {"0"});
    // A quarter of the 640 wide surface is 160, which is where the tap below meets the ball.
    addBulletRow({.shootTime = "0.1", .shootPosX = "0.25"});
    QuestBattle& battle = startAgainstThree();
    ASSERT_GT(framesUntil([&] { return !battle.tapCombat.balls().empty(); }), 0);
    tapAt(160, 870);
    ASSERT_GT(framesUntil([&] { return battle.tapCombat.chainRun().rengekiCount > 0; }, 60), 0)
        << "breaking the ball completes a chain of one";
    EnemyStates* locked = enemy(battle, 1);
    tapAt(locked->getPositionX(), locked->getPositionY());
    // A tap takes effect while frames run, so the test waits for the lock instead of reading it at
    // once.
    ASSERT_GT(framesUntil([&] { return battle.tapCombat.targets().lockedTargetChosen; }, 10), 0);
    ASSERT_EQ(battle.tapCombat.targets().lockedTarget.get(), locked);

    // With no hit points and element 3, this enemy would be passed over by the normal search for
    // balls of elements 1 and 5.
    locked->hp = 0;
    const size_t before = battle.tapCombat.balls().count();
    engine::RefPtr<engine::Array> balls = attackBalls({1, 5});
    int cursor = 2;
    EXPECT_EQ(battle.ballLauncher.BallLaunchforElement(1, balls.get(), &cursor), 0);
    // A locked launch does not search from the cursor; it sets it back to 0, here from 2.
    EXPECT_EQ(cursor, 0);
    std::vector<BallSprite*> field = ballsOf(battle);
    ASSERT_EQ(field.size(), before + 4);
    for (size_t i = before; i < field.size(); ++i) EXPECT_EQ(field[i]->target.get(), locked);
}

TEST_F(AttackLaunchTest, CountsTellEnemyBallsAttackBallsAndMiniBossesApart) {
    addMove(1, kPartyRank, {"0"});
    addBulletRow({.shootTime = "0.1", .shootPosX = "0.2", .attr = "1"});
    addBulletRow({.shootTime = "0.1", .shootPosX = "0.4", .attr = "2"});
    // The enemy id makes this row a mini-boss. It shares element 1 with the first row, so a count
    // by element has something to confuse.
    addBulletRow({.shootTime = "0.1", .shootPosX = "0.6", .attr = "1", .enemyId = "402001", .arg1 = "100"});
    QuestBattle& battle = startAgainstThree();
    ASSERT_GT(framesUntil([&] { return battle.tapCombat.balls().count() == 3; }), 0);
    engine::RefPtr<engine::Array> balls = attackBalls({1});
    int cursor = 0;
    ASSERT_EQ(battle.ballLauncher.BallLaunchforElement(0, balls.get(), &cursor), 0);
    BallSprite* shot = BallSprite::BalkanCreate();
    battle.tapCombat.addBall(shot);
    // Drops the creator's reference; the tap phase's list keeps the shot for the counts below.
    shot->release();

    const TapCombat& tap = battle.tapCombat;
    // Six objects are on the field: two enemy balls, one mini-boss, the attack pair and the shot.
    // This count takes in the enemy balls of both elements.
    EXPECT_EQ(tap.AliveBallCount(6), 2);
    EXPECT_EQ(tap.AliveBallCount(1), 1) << "the element-1 mini-boss is no enemy ball";
    EXPECT_EQ(tap.AliveBallCount(2), 1);
    EXPECT_EQ(tap.AliveBallCount(3), 0);
    EXPECT_EQ(tap.AliveBallCount_PlayerAttack(), 2) << "the pair counts, the vulcan shot does not";
    EXPECT_EQ(tap.AliveBallCount_MiniBoss(), 1);

    ballsOf(battle)[0]->hit = true;
    // The cast holds because the balls stand in row order, which puts the mini-boss at index 2.
    auto* miniBoss = static_cast<EnemyStates*>(ballsOf(battle)[2]);
    miniBoss->hp = 0;
    miniBoss->dead = true;
    EXPECT_EQ(tap.AliveBallCount(6), 1) << "a spent ball is no longer in flight";
    // The element 1 ball is spent and the mini-boss was not counted here before, so nothing is
    // left.
    EXPECT_EQ(tap.AliveBallCount(1), 0);
    EXPECT_EQ(tap.AliveBallCount_MiniBoss(), 1) << "a dying mini-boss still counts";
}

}  // namespace
}  // namespace tapcombat_test
