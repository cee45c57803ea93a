// The automatic player in the tutorial example: it presses OK on the
// script's message windows, taps what the pointing finger points at, meets
// taps refused under the script's restrictions, and plays the tutorial to
// its result.
#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "engine/core/GLView.h"
#include "engine/scene/Sprite.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "support/EngineFixture.h"
#include "tapcombat/BallSprite.h"

namespace {

// Plays the whole tutorial inside the test process and tallies in a Play what happened on the way.
// Before each frame autoplay() takes the player's touches and notes which balls they aim at; after
// the frame it looks at whether those balls were hit. The test then checks the tallies and the
// commands the session wrote. The frame limit ends the loop when the player gets stuck, so that
// the checks fail instead of the test hanging.
constexpr int kFrameLimit = 6000;
// Searched for as raw text in the session's output, so the order of the keys and the lack of
// spaces matter.
const std::string kTutorialResult = R"("title":"setResultUrl","message":"[domain]/tutorial/battleResult?)";
const std::string kEndActivity = R"("title":"endActivity")";

// What the player met over the tutorial.
struct Play {
    int windowsOpened = 0;
    int windowsClosed = 0;
    // Counts touches begun while only the finger's target may be tapped and the finger is visible,
    // whether or not that target is a ball.
    int fingerTaps = 0;
    int fingerTargetsBroken = 0;
    int refusedTaps = 0;
    bool timeStood = false;
    std::string commands;
};

// `point` must be in design coordinates, like the balls' positions. Returns the first match in
// list order, or nullptr if no unhit ball lies within 50 units.
BallSprite* wholeBallNear(QuestBattle& battle, engine::Vec2 point) {
    for (engine::Ref* object : battle.tapCombat.balls()) {
        auto* ball = static_cast<BallSprite*>(object);
        if (ball->enemyType == 3 && !ball->hit && ball->getPosition().distance(point) < 50) return ball;
    }
    return nullptr;
}

class TutorialPlayTest : public battle_test::EngineTest {
protected:
    // Autoplays the tutorial example.
    Play autoplay() {
        desktop::HostScript script = desktop::readHostScriptFile(desktop_test::example("tutorial.json"));
        script.settings.imageServer.reset();
        script.settings.resourceRoot = battle_test::assetRoot();
        // The process id keeps test programs that run at the same time out of each other's folder.
        script.settings.writablePath = ::testing::TempDir() + "tutorial-play-" + std::to_string(getpid()) + "/";

        Play play;
        std::ostringstream commands;
        desktop::BattleSession battleSession(script, commands);
        // The example has to set a seed: it is dereferenced here and also drives the player's
        // choices.
        desktop::AutoPlayer player(uint64_t(*script.settings.seed), desktop::kDefaultSkill);
        battleSession.start(desktop::kRunFrameStep);
        bool windowOpen = false;
        while (!battleSession.ended() && battleSession.frame() < kFrameLimit) {
            std::vector<desktop::Touch> touches = player.touchesBeforeFrame();
            QuestBattle* battle = QuestBattle::getSharedQuestBattle();
            // Strong references, because the frame may remove a ball from the battle and its `hit`
            // is read afterwards.
            std::vector<engine::RefPtr<BallSprite>> pointedAt, refused;
            for (const desktop::Touch& touch : touches) {
                // Only the start of a touch counts; its later phases would count the same tap
                // again.
                if (!battle || touch.phase != desktop::Touch::Phase::Began) continue;
                // Touches arrive in view coordinates and have to be converted before they are
                // compared with balls.
                const engine::Vec2 point = engine::GLView::sharedOpenGLView()->convertToDesign({touch.x, touch.y});
                const TouchRules& rules = battle->tapCombat.touchRules();
                if (rules.tutorialTargetOnly && battle->fingerPointer && battle->fingerPointer->isVisible()) {
                    ++play.fingerTaps;
                    // The target may be something other than a ball. Such a tap adds to fingerTaps
                    // but can never add to fingerTargetsBroken.
                    if (auto* target = dynamic_cast<BallSprite*>(rules.tutorialTarget.get())) pointedAt.emplace_back(target);
                }
                BallSprite* ball = wholeBallNear(*battle, point);
                // The rules are read before the frame, since the frame itself may change them. A
                // tap is expected to be refused only when one element is allowed and the ball is
                // of another.
                if (rules.touchMode == touch_mode::kBallsOnly && rules.touchElementFilter != Element_All && ball &&
                    ball->ballElement != rules.touchElementFilter)
                    refused.emplace_back(ball);
            }
            battleSession.runFrame(touches);
            // Fetched again because the battle may have gone or been replaced during the frame.
            battle = QuestBattle::getSharedQuestBattle();
            if (!battle) continue;
            for (const auto& target : pointedAt) play.fingerTargetsBroken += target->hit ? 1 : 0;
            for (const auto& ball : refused) play.refusedTaps += ball->hit ? 0 : 1;
            const bool open = battle->tutorial.commandWindow() && battle->tutorial.commandWindow()->opened;
            // Counts changes against the previous frame: closed, open, open, closed adds one
            // opening and one closing.
            play.windowsOpened += open && !windowOpen;
            play.windowsClosed += !open && windowOpen;
            windowOpen = open;
            play.timeStood |= battle->turn.speedChangeActive && battle->turn.speedChangeFactor <= 0;
        }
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
    // Half is enough, as a tap can miss or the target may be no ball; integer division makes it 1
    // of 3 taps.
    EXPECT_GE(play.fingerTargetsBroken, play.fingerTaps / 2) << "the player taps what the finger points at";
    EXPECT_GT(play.refusedTaps, 0) << "under the restriction to one element, balls of another stay whole";
    EXPECT_TRUE(play.timeStood);
    EXPECT_NE(play.commands.find(kTutorialResult), std::string::npos);
    EXPECT_NE(play.commands.rfind(kEndActivity), std::string::npos);
}

}  // namespace
