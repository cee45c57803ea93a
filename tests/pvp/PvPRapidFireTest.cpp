// The player's finger through real touches: a finger on a rival sends
// volleys at it from the bottom centre every 0.3 s while it stays, and
// nothing once it lifts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pvp/PvPBattle.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

// So large that the volleys in these tests, which take 50 a hit, cannot fell a character: that
// would need 20000 hits.
constexpr int kEndless = 1000000;
// 0.3 s at 60 frames a second.
constexpr int kVolleyFrames = 18;

// Each test drives the battle by touches and frames and recognises volleys by looking at
// `battle->shots`. A shot belongs to a volley when its ball has `balkanShot` set, and counts as
// new until `forget` puts the ball in `seen`. `volleyFrames` joins the two steps, so a shot is
// counted only on the frame it appears.
class PvPRapidFireTest : public PvPTest {
protected:
    // Runs `count` frames; the frame numbers (from 1) on which volleys left.
    std::vector<int> volleyFrames(int count) {
        std::vector<int> frameNumbers;
        for (int i = 1; i <= count; ++i) {
            frames(1);
            // Only the presence of new shots matters, so the two shots of one volley give one
            // entry.
            if (!newVolleyShots().empty()) frameNumbers.push_back(i);
            // Without this a shot still in flight would be reported again on each later frame.
            // Volley shots already in flight before the call and not yet forgotten count as frame
            // 1.
            forget();
        }
        return frameNumbers;
    }
    // Rapid-fire shots not seen before.
    std::vector<const PvPShot*> newVolleyShots() {
        // The pointers lead into `battle->shots`, so use them before another frame runs or
        // `dropShots` empties the list.
        std::vector<const PvPShot*> fresh;
        for (const PvPShot& shot : battle->shots)
            if (shot.ball->balkanShot && std::find(seen.begin(), seen.end(), shot.ball.get()) == seen.end())
                fresh.push_back(&shot);
        return fresh;
    }
    void forget() {
        // The list of new shots is complete before the loop starts, so adding to `seen` here does
        // not disturb the search that reads it.
        for (const PvPShot* shot : newVolleyShots()) seen.push_back(shot->ball);
    }
    // Two rivals: the leader in the middle and a member on the left.
    void startTwoAgainstTwo(int memberHp = kEndless) {
        // The leader is added first and so has index 0 on both sides. Both sides are built from
        // this one party, so `memberHp` applies to the ally member as well as to the rival.
        add(Member().hp(kEndless).ap(0).kind(1));
        add(Member().hp(memberHp).ap(0));
        startBattle();
        runOpening();
    }
    // `side(false)` is the rival side, and index 1 is the member added after the leader.
    PvPChara& rivalMember() { return *battle->side(false)[1]; }
    void dropShots() {
        // The balls leave the scene first, because once the list is cleared there is no way left
        // here to reach them.
        for (const PvPShot& shot : battle->shots) shot.ball->removeFromParent();
        battle->shots.clear();
    }

    // Kept alive, so that no later shot takes the address of one that ended.
    std::vector<engine::RefPtr<BallSprite>> seen;
};

TEST_F(PvPRapidFireTest, AHeldFingerSendsAVolleyEveryThreeTenthsUntilItLifts) {
    startTwoAgainstTwo();
    clearPlayed();
    touchBegan(centreOf(rivalMember()));
    EXPECT_EQ(battle->touchTarget.get(), &rivalMember());

    // Volleys are due near frames 18, 36, 54, 72 and 90. Even with each interval a frame longer
    // the fifth comes at frame 95, so 100 frames hold at least five.
    std::vector<int> held = volleyFrames(100);
    ASSERT_GE(held.size(), 5u);
    EXPECT_NEAR(held[0], kVolleyFrames, 1) << "the first volley leaves 0.3 s after the touch";
    for (size_t i = 1; i < held.size(); ++i) EXPECT_NEAR(held[i] - held[i - 1], kVolleyFrames, 1);
    int volleySounds = 0;
    // Each matching effect adds one, so this also shows that a volley of two shots makes one
    // sound, not two.
    for (const std::string& effect : played().effects)
        volleySounds += effect.find("tm2_gun006_minigunlp2") != std::string::npos;
    EXPECT_EQ(volleySounds, int(held.size())) << "effect 7 with each volley";

    touchEnded(centreOf(rivalMember()));
    EXPECT_EQ(battle->touchTarget, nullptr);
    // Sixty frames are more than three intervals, and the timer must then stand at zero instead of
    // keeping a part of the last wait.
    EXPECT_TRUE(volleyFrames(60).empty()) << "no volley once the finger lifts";
    EXPECT_EQ(battle->balkanTimer, 0);
}

TEST_F(PvPRapidFireTest, AVolleyIsTwoShotsFromTheBottomCentreTakingFiftyEach) {
    startTwoAgainstTwo();
    touchBegan(centreOf(rivalMember()));
    std::vector<const PvPShot*> volley;
    // The loop stops on the very frame the volley appears, as the distance check below allows for
    // exactly one frame of flight. The limit of 30 frames leaves room beyond the 18 expected.
    for (int i = 0; i < 30 && volley.empty(); ++i) {
        frames(1);
        volley = newVolleyShots();
    }
    ASSERT_EQ(volley.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const PvPShot& shot = *volley[i];
        EXPECT_EQ(shot.target.get(), &rivalMember());
        EXPECT_EQ(shot.power, 25);
        EXPECT_NEAR(shot.ball->velocity.length(), 1500, 0.5);
        // It left (320, 30 + 50 i) this frame, at most 5 degrees off the line to its target.
        const engine::Vec2 start(320, 30 + 50.0f * float(i));
        // The second shot starts 50 above the first. With a step of 1/60 s each has flown 1500 /
        // 60 = 25.
        EXPECT_NEAR(shot.ball->getPosition().distance(start), 1500 * kStep, 0.5);
        const engine::Vec2 toTarget = rivalMember().getPosition() - start;
        const engine::Vec2 v = shot.ball->velocity;
        // The angle comes from the dot product divided by both lengths, with the velocity's length
        // taken as the 1500 checked above. The extra 0.01 degree in the limit absorbs rounding.
        const float off = std::acos((v.x * toTarget.x + v.y * toTarget.y) / (1500 * toTarget.length()));
        EXPECT_LE(off, 5.01f * 3.14159265f / 180);
    }
    // No ordinary shot lands this early: the first hits are the volley's,
    // 25 each against no recovery, which is raised to 50.
    const double full = rivalMember().hpMax;
    // The wait ends once 100 is lost, two hits of 50. The equality below then catches a larger
    // loss, and the hit count catches the same loss split in another way.
    for (int i = 0; i < 40 && rivalMember().hp > full - 100; ++i) frames(1);
    EXPECT_EQ(full - rivalMember().hp, 100);
    EXPECT_EQ(rivalMember().hitCount, 2);
}

TEST_F(PvPRapidFireTest, VolleysGoOnAtARivalThatHasFallen) {
    // At 50 a hit the member falls on the third hit, which belongs to the second volley.
    startTwoAgainstTwo(150);
    touchBegan(centreOf(rivalMember()));
    for (int i = 0; i < 120 && rivalMember().hp > 0; ++i) frames(1);
    ASSERT_EQ(rivalMember().hp, 0);
    // Shots already in flight when the rival fell must not count as volleys sent afterwards.
    forget();
    std::vector<int> after = volleyFrames(60);
    // Even at 19 frames an interval, volleys on frames 19, 38 and 57 fit into the 60.
    EXPECT_GE(after.size(), 3u);
    EXPECT_EQ(battle->touchTarget.get(), &rivalMember());
}

TEST_F(PvPRapidFireTest, AFingerFromAnEmptySpotPicksTheRivalItSlidesOnto) {
    startTwoAgainstTwo();
    const engine::Vec2 empty(320, 450);
    touchBegan(empty);
    EXPECT_EQ(battle->touchTarget, nullptr) << "an empty spot chooses nothing";
    // Thirty frames are longer than one interval, so a volley without a target would show here.
    EXPECT_TRUE(volleyFrames(30).empty());

    touchMoved(centreOf(rivalMember()));
    EXPECT_EQ(battle->touchTarget.get(), &rivalMember());
    touchMoved(empty);
    EXPECT_EQ(battle->touchTarget.get(), &rivalMember()) << "sliding off keeps the rival";
    PvPChara& rivalLeader = *battle->side(false)[0];
    // The point is local to the icon and is converted to the world position that a touch carries.
    touchMoved(rivalLeader.getIcon()->convertToWorldSpace({10, 10}));
    EXPECT_EQ(battle->touchTarget.get(), &rivalLeader) << "its icon counts as well";
    std::vector<int> volleys = volleyFrames(40);
    ASSERT_FALSE(volleys.empty());
    // The wait starts with the choice of a rival: the 30 frames spent on the empty spot do not
    // shorten it.
    EXPECT_NEAR(volleys[0], kVolleyFrames, 1);
}

TEST_F(PvPRapidFireTest, OnlyALivingRivalInTheSceneCanBeChosen) {
    add(Member().hp(kEndless).kind(1));
    add(Member().hp(0));
    add(Member().hp(kEndless).kind(4));  // stands in a column but is never drawn
    startBattle();
    runOpening();
    const auto& rivals = battle->side(false);
    // One touch slides over all three characters without lifting. A chosen rival is kept when the
    // finger slides off, so a wrong choice at one step would still show at the next.
    touchBegan(battle->side(true)[0]->getPosition() + engine::Vec2(0, 40));
    EXPECT_EQ(battle->touchTarget, nullptr) << "allies cannot be chosen";
    touchMoved(centreOf(*rivals[1]));
    EXPECT_EQ(battle->touchTarget, nullptr) << "a fallen rival cannot be chosen";
    touchMoved(rivals[2]->getPosition() + engine::Vec2(0, 40));
    EXPECT_EQ(battle->touchTarget, nullptr) << "a rival kept out of the scene cannot be chosen";
    touchEnded({});
}

TEST_F(PvPRapidFireTest, ATouchDuringTheOpeningIsForgottenWhenTheFightStarts) {
    add(Member().hp(kEndless).kind(1));
    startBattle();
    frames(30);
    touchBegan(centreOf(*battle->side(false)[0]));
    // The choice does work during the opening, which proves that the null target after it is a
    // reset and not a touch that was ignored.
    EXPECT_NE(battle->touchTarget, nullptr);
    frames(kOpeningFrames - 30);
    ASSERT_EQ(battle->battleState, PvPBattle::kFighting);
    EXPECT_EQ(battle->touchTarget, nullptr);
    // The finger has not lifted, yet holding it on does not choose the rival again.
    EXPECT_TRUE(volleyFrames(60).empty());
}

TEST_F(PvPRapidFireTest, AVolleySplitsItsTotalOverItsShots) {
    struct Case {
        int total;
        std::vector<float> powers;
    };
    startTwoAgainstTwo();
    // Each shot takes half the total, rounded down, and a remainder gets a shot of its own: 7
    // gives 3, 3 and 1. For a total of 1 the half is 0, so a single shot carries the 1. Zero and
    // negative totals still send one shot, with power 0.
    for (const Case& c : {Case{-3, {0}}, Case{0, {0}}, Case{1, {1}}, Case{2, {1, 1}}, Case{7, {3, 3, 1}},
                          Case{50, {25, 25}}}) {
        SCOPED_TRACE(c.total);
        dropShots();
        // The call goes past the touch and the timer, and no frame runs after it, so the balls
        // still stand exactly at their starting points.
        battle->launchBalkanTarget(c.total, &rivalMember());
        std::vector<float> powers;
        for (size_t i = 0; i < battle->shots.size(); ++i) {
            powers.push_back(battle->shots[i].power);
            EXPECT_EQ(battle->shots[i].ball->getPosition(), engine::Vec2(320, 30 + 50.0f * float(i)));
        }
        EXPECT_EQ(powers, c.powers);
    }
    // The shots of the last case have to go, or the list could not be empty below.
    dropShots();
    battle->launchBalkanTarget(50, nullptr);
    EXPECT_TRUE(battle->shots.empty()) << "no target, no volley";
}

}  // namespace
}  // namespace pvp_test
