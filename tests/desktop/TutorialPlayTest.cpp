// The automatic player in the tutorial example: it presses OK on the
// script's message windows, taps what the pointing finger points at, meets
// taps refused under the script's restrictions, and plays the tutorial to
// its result. And the Java host's recorded session of that play.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScriptWriter.h"
#include "desktop/SessionRecorder.h"
#include "engine/core/GLView.h"
#include "engine/scene/Sprite.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "support/EngineFixture.h"
#include "tapcombat/BallSprite.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 6000;
const std::string kTutorialResult = R"("title":"setResultUrl","message":"[domain]/tutorial/battleResult?)";
const std::string kEndActivity = R"("title":"endActivity")";

// The Java host test's session: tests/java beside the examples.
fs::path javaSession() { return fs::path(BATTLE_EXAMPLES).parent_path() / "tests" / "java" / "tutorial-session.json"; }

// What the player met over the tutorial.
struct Play {
    int windowsOpened = 0;
    int windowsClosed = 0;
    int fingerTaps = 0;
    int fingerTargetsBroken = 0;
    int refusedTaps = 0;
    bool timeStood = false;
    std::string commands;
};

BallSprite* wholeBallNear(QuestBattle& battle, engine::Vec2 point) {
    for (engine::Ref* object : battle.tapCombat.balls()) {
        auto* ball = static_cast<BallSprite*>(object);
        if (ball->enemyType == 3 && !ball->hit && ball->getPosition().distance(point) < 50) return ball;
    }
    return nullptr;
}

class TutorialPlayTest : public battle_test::EngineTest {
protected:
    // Autoplays the tutorial example, recording its touches into `session` when given.
    Play autoplay(const std::string& session = "") {
        const desktop::HostScript original = desktop::readHostScriptFile(desktop_test::example("tutorial.json"));
        desktop::HostScript script = original;
        script.settings.imageServer.reset();
        script.settings.resourceRoot = battle_test::assetRoot();
        script.settings.writablePath = ::testing::TempDir() + "tutorial-play-" + std::to_string(getpid()) + "/";
        desktop::SessionRecorder recorder(original);

        Play play;
        std::ostringstream commands;
        desktop::BattleSession battleSession(script, commands);
        desktop::AutoPlayer player(uint64_t(*script.settings.seed), desktop::kDefaultSkill);
        battleSession.start(desktop::kRunFrameStep);
        bool windowOpen = false;
        while (!battleSession.ended() && battleSession.frame() < kFrameLimit) {
            std::vector<desktop::Touch> touches = player.touchesBeforeFrame();
            recorder.touchesBeforeFrame(battleSession.frame(), touches);
            QuestBattle* battle = QuestBattle::getSharedQuestBattle();
            std::vector<engine::RefPtr<BallSprite>> pointedAt, refused;
            for (const desktop::Touch& touch : touches) {
                if (!battle || touch.phase != desktop::Touch::Phase::Began) continue;
                const engine::Vec2 point = engine::GLView::sharedOpenGLView()->convertToDesign({touch.x, touch.y});
                const TouchRules& rules = battle->tapCombat.touchRules();
                if (rules.tutorialTargetOnly && battle->fingerPointer && battle->fingerPointer->isVisible()) {
                    ++play.fingerTaps;
                    if (auto* target = dynamic_cast<BallSprite*>(rules.tutorialTarget.get())) pointedAt.emplace_back(target);
                }
                BallSprite* ball = wholeBallNear(*battle, point);
                if (rules.touchMode == touch_mode::kBallsOnly && rules.touchElementFilter != Element_All && ball &&
                    ball->ballElement != rules.touchElementFilter)
                    refused.emplace_back(ball);
            }
            battleSession.runFrame(touches);
            battle = QuestBattle::getSharedQuestBattle();
            if (!battle) continue;
            for (const auto& target : pointedAt) play.fingerTargetsBroken += target->hit ? 1 : 0;
            for (const auto& ball : refused) play.refusedTaps += ball->hit ? 0 : 1;
            const bool open = battle->tutorial.commandWindow() && battle->tutorial.commandWindow()->opened;
            play.windowsOpened += open && !windowOpen;
            play.windowsClosed += !open && windowOpen;
            windowOpen = open;
            play.timeStood |= battle->turn.speedChangeActive && battle->turn.speedChangeFactor <= 0;
        }
        if (!session.empty())
            desktop::writeHostScriptFile(recorder.recording(battleSession.frame(), battleSession.ended()), session);
        battleSession.finish();
        play.commands = commands.str();
        return play;
    }
};

TEST_F(TutorialPlayTest, FollowsTheScriptToTheTutorialsResult) {
    const Play play = autoplay();
    EXPECT_EQ(play.windowsOpened, 3);
    EXPECT_EQ(play.windowsClosed, play.windowsOpened) << "every message window was answered with OK";
    EXPECT_GE(play.fingerTaps, 3);
    EXPECT_GE(play.fingerTargetsBroken, play.fingerTaps / 2) << "the player taps what the finger points at";
    EXPECT_GT(play.refusedTaps, 0) << "under the restriction to one element, balls of another stay whole";
    EXPECT_TRUE(play.timeStood);
    EXPECT_NE(play.commands.find(kTutorialResult), std::string::npos);
    EXPECT_NE(play.commands.rfind(kEndActivity), std::string::npos);
}

// The Java host replays the recorded session; when the battle or the player
// changed, this names a fresh recording to put in its place.
TEST_F(TutorialPlayTest, TheJavaHostsSessionStillPlaysTheTutorialToItsResult) {
    const std::string fresh = ::testing::TempDir() + "tutorial-session-" + std::to_string(getpid()) + ".json";
    const Play play = autoplay(fresh);
    desktop_test::CommandResult replayed = desktop_test::runBattle({"run", fresh, "--headless", "--frames", "4000"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, play.commands) << "a recorded session replays to the same host commands";

    desktop_test::CommandResult pinned =
        desktop_test::runBattle({"run", javaSession().string(), "--headless", "--frames", "4000"});
    ASSERT_EQ(pinned.status, 0) << pinned.err;
    EXPECT_NE(pinned.out.find(kTutorialResult), std::string::npos)
        << javaSession() << " no longer plays the tutorial to its result; replace it with " << fresh;
}

}  // namespace
