// The bonus items that last: the timed ones run ten seconds of the tap
// phase's timer and stand still while the party attacks, the shield lanes
// stop enemy balls, the auto vulcan fires every 0.3 s, the 1UP and the
// counter up end at the next turn start (the counter up also when a counter
// attack uses it), and the icon shows the running item.
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BonusFixture.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/base/Ref.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BonusState.h"
#include "tapcombat/ShieldSprites.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// The tests run the battle frame by frame at 60 frames a second and watch timers, icons and balls
// change. Most begin with tapNewItem, which places an item and taps it, and then wait with
// framesUntil under a frame limit, so a state that never comes fails the test instead of hanging
// it. A turn of 60 seconds keeps one tap phase going for the whole test; a turn of 2 seconds
// brings on the turn's end quickly.
constexpr float kTimedSeconds = 10;
constexpr int kFramesPerSecond = 60;

// Long enough for a ten-second item to run out within a single tap phase.
TapTuning longTurn() {
    TapTuning tuning;
    tuning.turnTime = 60;
    return tuning;
}

class BonusTimerTest : public BonusTest {
protected:
    void tapNewItem(int id) { tapItem(placeItem(id, 320, 560)); }
    engine::Node* icon() const { return battle->getChildByTag(bonus_item::kIconTag); }
    // Counts the vulcan shots on the field now, not all that were fired: the number falls again as
    // shots leave.
    int vulcanShots() const {
        int shots = 0;
        for (engine::Ref* object : battle->tapCombat.balls()) shots += static_cast<BallSprite*>(object)->balkanShot;
        return shots;
    }
};

struct TimedCase {
    const char* name;
    int id;
    // A pointer to member lets one test body read a different timer for each item, as
    // b.bonus.*c.timer.
    float BonusState::*timer;
    const char* endMessage;
};

void PrintTo(const TimedCase& c, std::ostream* out) { *out << c.name; }

class BonusTimedItemTest : public BonusTimerTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(BonusTimedItemTest, ItEndsAfterTenSecondsOfTheTapPhaseWithItsMessageAndIcon) {
    const TimedCase& c = GetParam();
    QuestBattle& b = startWithBonus({}, longTurn());
    tapNewItem(c.id);
    ASSERT_FLOAT_EQ(b.bonus.*c.timer, kTimedSeconds);
    // Held from the start because the lookup by tag stops finding the icon once its squash begins,
    // while the node itself is still needed below.
    engine::RefPtr<engine::Node> shown = icon();
    ASSERT_NE(shown, nullptr);

    // The wait ends only at exactly 0, so the timer must stop there and not go below. The limit of
    // 700 leaves 100 frames beyond the 600 expected.
    const int ran = framesUntil([&] { return b.bonus.*c.timer == 0; }, 700);
    EXPECT_NEAR(ran, kTimedSeconds * kFramesPerSecond, 2);
    EXPECT_TRUE(messageQueued(c.endMessage));
    EXPECT_EQ(icon(), nullptr) << "the icon goes at once";
    EXPECT_EQ(shown->getParent(), &b) << "squashed first";
    // The squash takes about half a second, 30 frames, and one more frame sees the icon removed.
    frames(31);
    EXPECT_EQ(shown->getParent(), nullptr);

    // The checks from here on run for all three items, so each one must leave no shield, no fever
    // and no vulcan behind.
    EXPECT_FALSE(b.shields->isVisible());
    EXPECT_FALSE(b.shieldUp(3, 1));
    EXPECT_EQ(b.ballLauncher.EnemyBallLaunch(3, 1, 0.5f, 1, nullptr, 0, 4, 0, 0, 0, 20)->ballElement, 4)
        << "launches keep their element";
    // Shots already in flight may still land, so the count may fall but must not rise.
    const int shots = vulcanShots();
    frames(60);
    EXPECT_LE(vulcanShots(), shots) << "no more vulcan fire";
}

INSTANTIATE_TEST_SUITE_P(
    Items, BonusTimedItemTest,
    ::testing::Values(TimedCase{"Shield", bonus_item::kShield, &BonusState::shieldTimer, "シールド終了"},
                      TimedCase{"Fever", bonus_item::kFever, &BonusState::feverTimer, "フィーバータイム終了"},
                      TimedCase{"AutoVulcan", bonus_item::kAutoVulcan, &BonusState::autoBalkanTimer,
                                "オートバルカン終了"}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST_F(BonusTimerTest, TheAutoVulcanFiresAtTheEnemyEveryThreeTenthsOfASecond) {
    QuestBattle& b = startWithBonus({}, longTurn());
    tapNewItem(bonus_item::kAutoVulcan);
    EnemyStates* enemy = b.randomEnemy();
    ASSERT_NE(enemy, nullptr);
    const double hpBefore = enemy->hp;

    int volleys = 0;
    int shots = vulcanShots();
    for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) {
        frames(1);
        const int now = vulcanShots();
        // A volley is a frame in which the number of shots in flight rises, however many shots it
        // brings. Three seconds at one volley every 0.3 s give 10.
        volleys += now > shots;
        shots = now;
    }
    EXPECT_NEAR(volleys, 10, 1);
    EXPECT_LT(enemy->hp, hpBefore) << "the shots hit the enemy";
}

TEST_F(BonusTimerTest, TheTimersStandStillWhileThePartyAttacks) {
    QuestBattle& b = startWithBonus({}, longTurn());
    tapNewItem(bonus_item::kShield);
    // Three balls of one element, tapped one after another, complete the chain that starts the
    // party's attack.
    for (float x : {150.0f, 320.0f, 490.0f}) placeBall(1, x, 700);
    frames(1);
    for (float x : {150.0f, 320.0f, 490.0f}) {
        tap(x, 700);
        frames(1);
    }
    ASSERT_GT(framesUntil([&] { return b.turn.attackActive; }, 600), 0) << "the chain's attack starts";
    // Taken once the attack is already active, so that the timer can be compared exactly in the
    // frames that follow.
    const float left = b.bonus.shieldTimer;
    int attackFrames = 0;
    while (b.turn.attackActive && attackFrames < 600) {
        frames(1);
        ++attackFrames;
        // Asked again after the frame, because that frame may have ended the attack and let the
        // timer run on.
        if (b.turn.attackActive) {
            EXPECT_EQ(b.bonus.shieldTimer, left);
        }
    }
    // Makes sure that the loop watched a real stretch of the attack and not just a frame or two.
    EXPECT_GT(attackFrames, 10);
    frames(2);
    EXPECT_LT(b.bonus.shieldTimer, left) << "it runs on after the attack";
}

// A ball falling in the middle lane: the shield bursts it on its line, or
// without one it reaches the party.
class BonusShieldTest : public BonusTimerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BonusShieldTest, TheShieldLanesStopEnemyBalls) {
    const bool shield = GetParam();
    QuestBattle& b = startWithBonus({}, longTurn());
    if (shield) tapNewItem(bonus_item::kShield);
    engine::RefPtr<BallSprite> ball = placeBall(3, 320, 420);
    ball->velocity = {0, -300};
    const float hpBefore = b.playerStatus->hp;
    // The ball disappears in both cases, so only the party's hit points tell whether the shield or
    // the party stopped it.
    ASSERT_GT(framesUntil([&] { return !ball->getParent(); }, 120), 0);
    if (shield) {
        EXPECT_FLOAT_EQ(b.playerStatus->hp, hpBefore);
    } else {
        EXPECT_LT(b.playerStatus->hp, hpBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Shield, BonusShieldTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Up" : "Down"; });

TEST_F(BonusTimerTest, TheLaneMarkersCycleThroughTheShieldedElements) {
    QuestBattle& b = startWithBonus({}, longTurn());
    tapNewItem(bonus_item::kShield);
    // Colours are stored as tuples because a set needs an ordering; repeats over the two seconds
    // collapse into one entry.
    std::set<std::tuple<int, int, int>> colours;
    engine::Sprite* marker = b.shields->laneSprites[2];
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        frames(1);
        // Frames in which the marker is hidden are left out, so only colours that were really
        // shown count.
        if (marker->isVisible()) {
            const engine::Color3B colour = marker->getColor();
            colours.emplace(colour.r, colour.g, colour.b);
        }
    }
    for (int element = 1; element <= 5; ++element) {
        const engine::Color3B colour = BallSprite::getElementColor2(element);
        EXPECT_TRUE(colours.contains({colour.r, colour.g, colour.b})) << "element " << element;
    }
    EXPECT_TRUE(colours.contains({60, 60, 60})) << "dimmed between colours";
}

// The turn's time runs out; the enemies' turn follows, then the next turn.
struct TurnCase {
    const char* name;
    int id;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class BonusTurnStartTest : public BonusTimerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BonusTurnStartTest, TheNextTurnEndsTheItemAndItsIcon) {
    TapTuning tuning;
    tuning.turnTime = 2;
    QuestBattle& b = startWithBonus({}, tuning);
    tapNewItem(GetParam().id);
    ASSERT_NE(icon(), nullptr);
    // The limit of 1200 frames is 20 seconds: the 2 seconds of the turn and ample time for the
    // enemies' turn after it.
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase == phase::kTurnStart; }, 1200), 0);
    // Both effects are checked whichever item was tapped. -1 is the counter rate without the item,
    // against 3 with it.
    EXPECT_FALSE(b.turn.oneUp);
    EXPECT_FLOAT_EQ(b.skillStore.counterRate[4], -1);
    EXPECT_EQ(icon(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, BonusTurnStartTest,
                         ::testing::Values(TurnCase{"OneUp", bonus_item::kOneUp},
                                           TurnCase{"CounterUp", bonus_item::kCounterUp}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A chain in hand with the counter up running; the party attack that
// follows is the turn-end counter attack or one the player starts.
struct CounterUpCase {
    const char* name;
    bool counterAttack;
};

void PrintTo(const CounterUpCase& c, std::ostream* out) { *out << c.name; }

class BonusCounterUpTest : public BonusTimerTest, public ::testing::WithParamInterface<CounterUpCase> {};

TEST_P(BonusCounterUpTest, OnlyTheCounterAttackThatUsesItSpendsTheItem) {
    const CounterUpCase& c = GetParam();
    TapTuning tuning;
    tuning.turnTime = 2;
    // With a chain size of 1 a single tap completes a chain, and the high enemy hit points keep
    // the enemy alive through the attack, so the turn can go on.
    tuning.chainSize = 1;
    tuning.enemyHp = 1000000;
    nativeSetButtonAttackEnable(1);  // the chain waits for the player or the turn's end
    QuestBattle& b = startWithBonus({}, tuning);
    tapNewItem(bonus_item::kCounterUp);
    ASSERT_FLOAT_EQ(b.skillStore.counterRate[4], 3);
    placeBall(1, 150, 700);
    frames(1);
    tap(150, 700);
    frames(1);
    ASSERT_EQ(b.tapCombat.chainRun().rengekiCount, 1);

    // Tapping an enemy starts the attack at once. Without that tap the turn's 2 seconds run out
    // and the counter attack follows.
    if (!c.counterAttack) {
        const engine::Vec2 enemy = b.enemies->at<EnemyStates>(0)->getPosition();
        tap(enemy.x, enemy.y);
    }
    ASSERT_GT(framesUntil([&] { return b.turn.attackActive; }, 10 * kFramesPerSecond), 0)
        << "slow time slows the clock";
    EXPECT_EQ(b.turn.counterAttack, c.counterAttack);
    ASSERT_GT(framesUntil([&] { return !b.turn.attackActive; }, 5 * kFramesPerSecond), 0);
    // The next turn's start also resets the rate and removes the icon. If it had already come, the
    // checks below could not tell that from the counter attack using the item.
    ASSERT_NE(b.phase.battlePhase, phase::kTurnStart) << "still the turn the item came in";
    if (c.counterAttack) {
        EXPECT_FALSE(b.skillStore.counterRate[4] > 0) << "the counter attack used the item's multiplier";
        EXPECT_EQ(icon(), nullptr);
    } else {
        EXPECT_FLOAT_EQ(b.skillStore.counterRate[4], 3) << "an attack before the turn's end leaves it";
        EXPECT_NE(icon(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, BonusCounterUpTest,
    ::testing::Values(CounterUpCase{"TurnEndCounterAttack", true}, CounterUpCase{"AttackOnATappedEnemy", false}),
    [](const ::testing::TestParamInfo<CounterUpCase>& info) { return std::string(info.param.name); });

TEST_F(BonusTimerTest, TheOneUpRevivesThePartyThatFallsToABall) {
    QuestBattle& b = startWithBonus({}, longTurn());
    tapNewItem(bonus_item::kOneUp);
    ASSERT_TRUE(b.turn.oneUp);
    // With a single hit point left, the ball's damage is enough to bring the party down.
    b.playerStatus->setHP(1);
    engine::RefPtr<BallSprite> ball = placeBall(2, 100, 300);
    ball->velocity = {0, -300};
    ASSERT_GT(framesUntil([&] { return !ball->getParent(); }, 120), 0);
    EXPECT_FLOAT_EQ(b.playerStatus->hp, b.playerStatus->hpMax) << "back to full hit points";
    EXPECT_FALSE(b.turn.oneUp) << "used up";
    EXPECT_EQ(icon(), nullptr);
    EXPECT_TRUE(messageQueued("1UP発動！"));
    // The revival must come in place of the defeat, so the game-over steps may not have been
    // started.
    EXPECT_FALSE(b.phase.gameOverStepSchedule.on);
}

TEST_F(BonusTimerTest, AShieldOutlastsTheTurnWithItsIcon) {
    TapTuning tuning;
    tuning.turnTime = 2;
    QuestBattle& b = startWithBonus({}, tuning);
    tapNewItem(bonus_item::kShield);
    // The turn's 2 seconds use up only part of the shield's ten, so time must be left when the
    // next turn starts. The 1UP and the counter up would be gone by then.
    ASSERT_GT(framesUntil([&] { return b.phase.battlePhase == phase::kTurnStart; }, 1200), 0);
    EXPECT_GT(b.bonus.shieldTimer, 0);
    EXPECT_NE(icon(), nullptr);
}

TEST_F(BonusTimerTest, ANewIconReplacesTheShownOneWhichIsSquashedAway) {
    QuestBattle& b = startWithBonus();
    b.Bonusitem_setBonusIcon(bonus_item::kShield);
    engine::RefPtr<engine::Node> first = icon();
    b.Bonusitem_setBonusIcon(bonus_item::kAutoVulcan);
    engine::RefPtr<engine::Node> second = icon();
    ASSERT_NE(second.get(), first.get());
    // The old icon loses the tag at once, so a lookup by tag finds the new icon while the old one
    // is still being squashed.
    EXPECT_NE(first->getTag(), bonus_item::kIconTag);
    // About half of the squash's 30 or so frames: the width has gone down to 0.5 and the height up
    // to 1.5.
    frames(16);
    EXPECT_NEAR(first->getScaleX(), 0.5f, 0.05f) << "flattened";
    EXPECT_NEAR(first->getScaleY(), 1.5f, 0.05f) << "and stretched";
    frames(16);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), &b);
    EXPECT_EQ(second->getScaleX(), 1);

    b.Bonusitem_removeBonusIcon();
    // The second call finds no icon under the tag and must change nothing; the squash already
    // running still finishes and removes the node.
    b.Bonusitem_removeBonusIcon();
    EXPECT_EQ(icon(), nullptr);
    frames(32);
    EXPECT_EQ(second->getParent(), nullptr);
}

}  // namespace
}  // namespace tapcombat_test
