// The automatic player in the real quest example: it taps the balls the
// enemies fire, and its taps break them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/ScreenReader.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "tapcombat/BallSprite.h"

namespace {

using desktop::Touch;

// The design points of the spent (broken) enemy balls in the running scene.
void collectSpentBalls(const engine::Node& node, std::vector<engine::Vec2>& out) {
    // The cast picks balls out of the whole node tree. Converting the anchor point to world space
    // gives the ball's place on screen whatever offsets its parent layers have.
    if (auto* ball = dynamic_cast<const BallSprite*>(&node); ball && ball->hit && ball->enemyType == 3)
        out.push_back(ball->convertToWorldSpace(ball->getAnchorPointInPoints()));
    for (const engine::Node* child : node.getChildren()) collectSpentBalls(*child, out);
}

// Empty when no scene is running yet, so it can be called after any frame.
std::vector<engine::Vec2> spentBalls() {
    std::vector<engine::Vec2> out;
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collectSpentBalls(*scene, out);
    return out;
}

class AutoPlayerQuestTest : public battle_test::EngineTest {};

// Each press is remembered before the frame and judged after it, against the balls that are spent
// by then.
TEST_F(AutoPlayerQuestTest, TapsTheBallsTheEnemiesFireAndBreaksThem) {
    desktop::HostScript script = desktop::readHostScriptFile(desktop_test::example("quest-three-stages.json"));
    script.settings.imageServer.reset();
    script.settings.resourceRoot = battle_test::assetRoot();
    script.settings.writablePath = ::testing::TempDir() + "autoplay-writable-" + std::to_string(getpid()) + "/";
    // The player's own taps only.
    script.input.clear();

    std::ostringstream commands;
    desktop::BattleSession session(script, commands);
    desktop::AutoPlayer player(uint64_t(*script.settings.seed), 1.0);
    session.start(desktop::kRunFrameStep);
    int taps = 0, breaks = 0;
    std::vector<engine::Vec2> pending;  // design points of taps whose frame has not run yet
    while (!session.ended() && session.frame() < 2400) {
        std::vector<Touch> touches = player.touchesBeforeFrame();
        // Only presses count as taps; moves and lifts are left out. The point is converted from
        // surface to design coordinates because the ball positions are compared in those.
        for (const Touch& touch : touches)
            if (touch.phase == Touch::Phase::Began)
                pending.push_back(engine::GLView::sharedOpenGLView()->convertToDesign({touch.x, touch.y}));
        session.runFrame(touches);
        // Read only after the frame has run, since the tap takes effect during it.
        std::vector<engine::Vec2> spent = spentBalls();
        for (engine::Vec2 tap : pending) {
            ++taps;
            // A tap counts as a break when a spent ball lies less than 100 design points from it.
            bool broke = std::any_of(spent.begin(), spent.end(), [&](engine::Vec2 b) { return b.distance(tap) < 100; });
            if (broke) ++breaks;
        }
        // Cleared every frame, so no tap is judged twice.
        pending.clear();
    }
    session.finish();
    EXPECT_GT(taps, 25);
    // More than half must break a ball: of 40 taps, at least 21.
    EXPECT_GT(breaks, taps / 2) << breaks << " of " << taps << " taps broke a ball";
    EXPECT_NE(commands.str().find("[TouchesBegan]("), std::string::npos);
}

// The script's own input is kept here, so its touches, if it has them, play along with the
// player's. The chain count is read from the screen as a player would see it, not from the
// battle's state.
TEST_F(AutoPlayerQuestTest, CompletesChainsThatTheChainDisplayCounts) {
    desktop::HostScript script = desktop::readHostScriptFile(desktop_test::example("quest-three-stages.json"));
    script.settings.imageServer.reset();
    script.settings.resourceRoot = battle_test::assetRoot();
    script.settings.writablePath = ::testing::TempDir() + "autoplay-chains-" + std::to_string(getpid()) + "/";

    std::ostringstream commands;
    desktop::BattleSession session(script, commands);
    desktop::AutoPlayer player(uint64_t(*script.settings.seed), desktop::kDefaultSkill);
    desktop::ScreenReader screen;
    session.start(desktop::kRunFrameStep);
    int mostChains = 0;
    while (!session.ended() && session.frame() < 1800) {
        session.runFrame(player.touchesBeforeFrame());
        // The display is absent in frames without a chain; those leave the maximum as it is.
        if (const std::optional<desktop::ChainDisplay>& chain = screen.read().chain)
            mostChains = std::max(mostChains, chain->chains);
    }
    session.finish();
    // Runs of more than one chain, each in slow time, and the party's attacks they start.
    EXPECT_GE(mostChains, 2);
    EXPECT_NE(commands.str().find("[EnemyDamage]"), std::string::npos);
}

// Comparing the whole output covers every command and its frame number, so a single touch that
// came a frame later and changed a message would show.
TEST(AutoPlayerQuest, TwoAutoplayedRunsOfTheExamplePrintTheSameBytesAndTheSkillChangesThem) {
    std::vector<std::string> arguments = {"run", desktop_test::example("quest-three-stages.json"), "--headless",
                                          "--autoplay", "--frames", "1500"};
    desktop_test::CommandResult first = desktop_test::runBattle(arguments);
    desktop_test::CommandResult second = desktop_test::runBattle(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.out, first.out);
    // The first two runs use the default skill. The third differs from them in this option alone,
    // so any change in the output comes from the skill.
    arguments.insert(arguments.end(), {"--skill", "0.9"});
    desktop_test::CommandResult skilled = desktop_test::runBattle(arguments);
    ASSERT_EQ(skilled.status, 0) << skilled.err;
    EXPECT_NE(skilled.out, first.out);
}

}  // namespace
