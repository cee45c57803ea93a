// Rapid fire through a held touch: a finger that comes down on a mini-boss
// and follows it sends a vulcan volley at it every 0.2 s while no chain is in
// hand. In button-attack mode lifting the finger ends the fire; in any mode
// the fire ends once the finger strays more than 50 points from the
// mini-boss's height.
#include <ostream>
#include <string>
#include <vector>

#include "TapFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Ref.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kFramesPerSecond = 60;
constexpr int kVolleyFrames = 12;  // 0.2 s

struct ReleaseCase {
    const char* name;
    bool buttonAttack;
    // Ends the hold: the finger lifts, or slides this far above the mini-boss
    // (well past 50: the hits shake the mini-boss by a few points).
    bool lift;
    float slideUp;
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

class HoldFireTest : public TapTest, public ::testing::WithParamInterface<ReleaseCase> {
protected:
    // A mini-boss of element 2 with hit points to spare; it flies its own
    // path, so the finger follows it.
    EnemyStates* launchMiniBoss(float x, float y) {
        BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(4, 1, x / kScreenWidth, 1, nullptr, 0, 2, 1000000,
                                                                10, 0, 20);
        auto* miniBoss = dynamic_cast<EnemyStates*>(ball);
        miniBoss->setPosition(x, y);
        _miniBoss = miniBoss;
        return miniBoss;
    }
    static void touchMoved(float x, float y) { nativeTouchesMove(0, x, kScreenHeight - y); }

    // Runs one frame; whether a new volley flew at the mini-boss in it.
    bool frameWithVolley() {
        frames(1);
        bool fresh = false;
        for (engine::Ref* object : battle->tapCombat.balls()) {
            auto* shot = static_cast<BallSprite*>(object);
            if (!shot->balkanShot || shot->target.get() != _miniBoss.get()) continue;
            bool seen = false;
            for (const engine::RefPtr<BallSprite>& old : _shots) seen = seen || old.get() == shot;
            if (seen) continue;
            _shots.emplace_back(shot);
            fresh = true;
        }
        return fresh;
    }
    // Frames (1-based) with a new volley over `count` frames; the finger follows the mini-boss.
    std::vector<int> volleysFollowing(int count, float fingerAbove = 0) {
        std::vector<int> volleyFrames;
        for (int frame = 1; frame <= count; ++frame) {
            touchMoved(_miniBoss->getPositionX(), _miniBoss->getPositionY() + fingerAbove);
            if (frameWithVolley()) volleyFrames.push_back(frame);
        }
        return volleyFrames;
    }

private:
    engine::RefPtr<EnemyStates> _miniBoss;
    std::vector<engine::RefPtr<BallSprite>> _shots;
};

TEST_P(HoldFireTest, AHeldMiniBossTakesAVolleyEveryFifthOfASecondUntilTheFingerLetsGo) {
    const ReleaseCase& c = GetParam();
    TapTuning tuning;
    tuning.turnTime = 60;
    if (c.buttonAttack) nativeSetButtonAttackEnable(1);
    QuestBattle& b = startTapPhase(tuning);
    EnemyStates* miniBoss = launchMiniBoss(150, 500);
    frames(1);  // it joins its collision cell

    touchBegan(miniBoss->getPositionX(), miniBoss->getPositionY());
    const std::vector<int> volleys = volleysFollowing(kFramesPerSecond + 2);
    const TargetLinks& links = b.tapCombat.targets();
    ASSERT_TRUE(links.holdTargetActive);
    EXPECT_EQ(links.holdTarget.get(), miniBoss);
    EXPECT_EQ(links.holdTargetIndex, -1) << "a mini-boss is held by no enemy index";
    ASSERT_EQ(volleys.size(), 5u) << ::testing::PrintToString(volleys);
    EXPECT_EQ(volleys.front(), 2) << "the tap holds it, the next frame fires";
    for (size_t i = 1; i < volleys.size(); ++i) {
        const int gap = volleys[i] - volleys[i - 1];
        // 0.2 s counted down in frame steps of 1/60 s lands on the 12th frame or, rounded, the 13th.
        EXPECT_TRUE(gap == kVolleyFrames || gap == kVolleyFrames + 1) << "gap " << i << ": " << gap;
    }
    EXPECT_LT(miniBoss->hp, miniBoss->hpMax) << "the shots hit it";

    if (c.lift) touchEnded(miniBoss->getPositionX(), miniBoss->getPositionY());
    EXPECT_TRUE(volleysFollowing(kFramesPerSecond, c.slideUp).empty());
    EXPECT_FALSE(links.holdTargetActive);
    EXPECT_EQ(links.holdTarget.get(), nullptr);
    EXPECT_TRUE(volleysFollowing(kFramesPerSecond).empty()) << "following it again without a new touch fires nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Release, HoldFireTest,
    ::testing::Values(ReleaseCase{"LiftInButtonAttackMode", true, true, 0},
                      ReleaseCase{"SlideAboveItsHeight", false, false, 70},
                      ReleaseCase{"SlideAboveItsHeightInButtonAttackMode", true, false, 70}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapcombat_test
