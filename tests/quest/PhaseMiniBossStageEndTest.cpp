// The tap phase of a stage of mini-bosses only has no turn time: it ends when
// every mini-boss the stage lists has died and none is left on the field,
// and that clears the stage.
#include <string>

#include "PhaseFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Ref.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace quest_test {
namespace {

constexpr int kMiniBossPartyId = 30;
constexpr const char* kMiniBoss = "401001";
constexpr int kFramesPerSecond = 60;

class PhaseMiniBossStageEndTest : public PhaseTest {
protected:
    // A mini-boss as the timetable launches one, set at (x, 700).
    static engine::RefPtr<EnemyStates> launchMiniBoss(QuestBattle& battle, float x) {
        BallSprite* ball = battle.ballLauncher.EnemyBallLaunch(4, 1, x / 640, 1, nullptr, 0, 2, 300, 10, 0, 20);
        ball->setPosition(x, 700);
        ball->velocity = {0, 0};
        return engine::RefPtr<EnemyStates>(dynamic_cast<EnemyStates*>(ball));
    }
    // A vulcan volley strong enough to kill it, run until it has landed.
    void shootDown(QuestBattle& battle, EnemyStates* miniBoss) {
        battle.launchBalkan(100000, miniBoss);
        ASSERT_GT(framesUntil([&] { return miniBoss->dead; }, 2 * kFramesPerSecond), 0);
    }
    bool inTapPhase(const QuestBattle& battle) const { return battle.phase.battlePhase == phase::kTapPhase; }
};

TEST_F(PhaseMiniBossStageEndTest, ThePhaseEndsOnceEveryListedMiniBossIsDeadAndNoneIsOnTheField) {
    addStandardParties();
    addParty(kMiniBossPartyId, {0, 0, 0}, ",\"bullet_ap\":20,\"limit_time\":1");
    nativeAddMBullet({std::to_string(kMiniBossPartyId), "1", "320", "0", "1", kMiniBoss, "0", "0", "0", "0"});
    addStage({kMiniBossPartyId, kFirstPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    ASSERT_TRUE(battle.phase.miniBossStage);
    ASSERT_EQ(battle.phase.miniBossesLeft, 1);

    frames(3 * kFramesPerSecond);
    EXPECT_TRUE(inTapPhase(battle)) << "no turn time; the listed mini-boss has not come";
    ASSERT_EQ(battle.tapCombat.AliveBallCount_MiniBoss(), 0) << "the test launches the mini-bosses itself";

    engine::RefPtr<EnemyStates> listed = launchMiniBoss(battle, 200);
    engine::RefPtr<EnemyStates> extra = launchMiniBoss(battle, 440);
    shootDown(battle, listed.get());
    EXPECT_EQ(battle.phase.miniBossesLeft, 0);
    frames(kFramesPerSecond);
    EXPECT_TRUE(inTapPhase(battle)) << "a mini-boss is still on the field";

    shootDown(battle, extra.get());
    ASSERT_GT(framesUntil([&] { return !inTapPhase(battle); }, 2), 0) << "the next frame ends the phase";
    EXPECT_EQ(battle.stage.stageIndex, 1) << "the stage is cleared";
    EXPECT_TRUE(battle.tapCombat.balls().empty());
}

}  // namespace
}  // namespace quest_test
