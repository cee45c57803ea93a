// Each tutorial command kind, as a table: the command runs from the script
// in the tap phase of a tutorial battle with two balls on the field, and
// the battle shows what it asks for.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "combat/CharaSprite.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "presentation/WindowSprite.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"

namespace tutorial_test {
namespace {

// The balls every case has on the field: element 1 at the left, 3 at the right.
constexpr engine::Vec2 kLeftBall{200, 600};
constexpr engine::Vec2 kRightBall{440, 600};

// One row of the table: the commands run in order, then check looks at the battle. The list must
// not be empty, and its first command must be an object with at least one member, because the test
// writes a wait into it right after the opening brace.
struct CommandCase {
    const char* name;
    std::vector<std::string> commands;
    std::function<void(QuestBattle&)> check;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> messageTexts(const QuestBattle& battle) {
    std::vector<std::string> texts;
    for (engine::Ref* message : *battle.messageQueue) texts.push_back(static_cast<MessageData*>(message)->getString());
    return texts;
}

// Returns null for no arrow and for several, so one assertion on the result covers both.
const engine::Sprite* onlyArrow(const QuestBattle& battle) {
    const engine::Array& arrows = battle.tutorial.commandArrows();
    return arrows.count() == 1 ? arrows.at<engine::Sprite>(0) : nullptr;
}

// Compares positions exactly, which works only for balls that still stand where they were placed.
BallSprite* ballAt(const QuestBattle& battle, engine::Vec2 point) {
    for (engine::Ref* object : battle.tapCombat.balls())
        if (static_cast<BallSprite*>(object)->getPosition() == point) return static_cast<BallSprite*>(object);
    return nullptr;
}

// Only the first command gets a wait, from the test itself. The later ones name no time and follow
// at once, unless a command such as the message window holds the script up.
const std::vector<CommandCase> kCommandCases = {
    {"MessageWindowWithOkAndArrow",
     {R"({"cmd_id":"0","mes":"ボールをタップ！","arg1":"3","arg2":"0.5","arg3":"0.4"})", R"({"cmd_id":"4"})"},
     [](QuestBattle& b) {
         WindowSprite* window = b.tutorial.commandWindow();
         // A fatal assertion leaves only this check function, which is enough here because nothing
         // follows it in the test.
         ASSERT_TRUE(window);
         EXPECT_EQ(window->getParent(), &b);
         EXPECT_EQ(window->getZOrder(), 500);
         // The arguments are fractions of the 640 x 960 screen: 0.5 x 640 = 320 and 0.4 x 960 =
         // 384.
         EXPECT_EQ(window->getPosition(), engine::Vec2(320, 384));
         EXPECT_TRUE(window->opened);
         EXPECT_EQ(window->bodyLabel->getString(), "ボールをタップ！");
         // Command 4 would remove this arrow, so finding it proves that the script has not gone
         // past the window.
         const engine::Sprite* arrow = onlyArrow(b);
         ASSERT_TRUE(arrow) << "the window's arrow, and the script waits before its next command";
         EXPECT_EQ(arrow->getPositionX(), 320);
         EXPECT_FALSE(b.phase.tutorialCommandSchedule.on) << "the script waits for OK";
     }},
    {"ChargesTheMembersSkillByFiveSeconds",
     {R"({"cmd_id":"1","arg1":"0"})"},
     [](QuestBattle& b) {
         const auto* member = b.partyMembers->at<CharaSprite>(0);
         // 100 / 12 per second: five seconds, plus what the tap phase's frames charged.
         const float perSecond = 100.0f / 12;
         // With 0.2 s on the phase clock, for example, the gauge should stand at 8.33 x 5.2 =
         // 43.3. The tolerance is worth 0.05 s of charging, or 3 frames.
         EXPECT_NEAR(member->skillGauge, perSecond * (5 + b.phase.phaseTimer), perSecond * 0.05f);
     }},
    {"SlowsTimeUntilTheNextTouch",
     {R"({"cmd_id":"2","arg1":"0.3","arg2":"0","arg3":"0"})"},
     [](QuestBattle& b) {
         EXPECT_TRUE(b.turn.speedChangeActive);
         EXPECT_FLOAT_EQ(b.turn.speedChangeFactor, 0.3f);
         EXPECT_FLOAT_EQ(b.turn.speedChangeRemaining, -9999);
         EXPECT_TRUE(b.tutorial.speedChangeEnd().endOnTouch);
         EXPECT_EQ(b.tutorial.speedChangeEnd().endBallElement, 6);
     }},
    {"NormalSpeedEndsTheChangeButSetsItsEnd",
     {R"({"cmd_id":"2","arg1":"0.5","arg2":"1","arg3":"4"})", R"({"cmd_id":"2","arg1":"1","arg2":"2","arg3":"9"})"},
     [](QuestBattle& b) {
         // A factor of 1 is no change at all, so the command ends the one that is running. It
         // still replaces the end conditions: the skill flag comes from its own arg2, and the flag
         // of the first command is cleared.
         EXPECT_FALSE(b.turn.speedChangeActive);
         EXPECT_FLOAT_EQ(b.turn.speedChangeFactor, 1);
         EXPECT_TRUE(b.tutorial.speedChangeEnd().endOnSkill);
         EXPECT_FALSE(b.tutorial.speedChangeEnd().endOnBallsGone) << "the end undid the first change's flag";
         // The 9 ends as 6, just as an arg3 of 0 does in the case above, and the 4 of the first
         // command does not survive either.
         EXPECT_EQ(b.tutorial.speedChangeEnd().endBallElement, 6);
     }},
    {"ArrowAtAPoint",
     {R"({"cmd_id":"3","arg1":"4","arg2":"0.25","arg3":"0.5"})"},
     [](QuestBattle& b) {
         const engine::Sprite* arrow = onlyArrow(b);
         ASSERT_TRUE(arrow);
         EXPECT_EQ(arrow->getParent(), &b);
         // Arrow and message window are both children of the battle, and the arrow's order is
         // below the window's 500.
         EXPECT_EQ(arrow->getZOrder(), 400);
         // The cache hands out one texture per file name, so comparing pointers is enough to
         // recognise the picture.
         EXPECT_EQ(arrow->getTexture(), engine::TextureCache::shared().addImage("cursor.png"));
     }},
    {"RemovesEveryArrow",
     {R"({"cmd_id":"3","arg1":"3","arg2":"0.2","arg3":"0.5"})", R"({"cmd_id":"3","arg1":"2","arg2":"0.8","arg3":"0.5"})",
      R"({"cmd_id":"4"})"},
     [](QuestBattle& b) {
         EXPECT_EQ(b.tutorial.commandArrows().count(), 0u);
         // An empty list alone would not prove that the arrows left the scene, so the battle's
         // children are searched for the arrow's picture too.
         for (engine::Node* child : b.getChildren()) {
             if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                 EXPECT_NE(sprite->getTexture(), engine::TextureCache::shared().addImage("cursor.png"));
             }
         }
     }},
    {"RestrictsTapsToBallsOfAnElement",
     {R"({"cmd_id":"5","arg1":"1","arg2":"3"})"},
     [](QuestBattle& b) {
         EXPECT_EQ(b.tapCombat.touchRules().touchMode, 1);
         EXPECT_EQ(b.tapCombat.touchRules().touchElementFilter, 3);
     }},
    {"AnUnknownRestrictionIsNone",
     {R"({"cmd_id":"5","arg1":"7","arg2":"9"})"},
     [](QuestBattle& b) {
         // An unknown kind drops the element along with it: the filter is 6, as when a restriction
         // is lifted, and not the 9 that was passed.
         EXPECT_EQ(b.tapCombat.touchRules().touchMode, -1);
         EXPECT_EQ(b.tapCombat.touchRules().touchElementFilter, 6);
     }},
    {"LiftsTheRestriction",
     {R"({"cmd_id":"5","arg1":"0","arg2":"2"})", R"({"cmd_id":"6"})"},
     [](QuestBattle& b) {
         EXPECT_EQ(b.tapCombat.touchRules().touchMode, -1);
         EXPECT_EQ(b.tapCombat.touchRules().touchElementFilter, 6);
     }},
    {"FreezesTheBallsAndHoldsTheMessages",
     {R"({"cmd_id":"7"})"},
     [](QuestBattle& b) {
         EXPECT_TRUE(b.tapCombat.touchRules().enemyBallFreeze);
         EXPECT_TRUE(b.phase.messagesHeld);
     }},
    {"ReleasesTheField",
     {R"({"cmd_id":"7"})", R"({"cmd_id":"8"})"},
     [](QuestBattle& b) {
         EXPECT_FALSE(b.tapCombat.touchRules().enemyBallFreeze);
         EXPECT_FALSE(b.phase.messagesHeld);
     }},
    {"MessageForWhatIsLeftOfTheTurn",
     {R"({"cmd_id":"9","mes":"チェインしよう","arg1":"0.7"})"},
     [](QuestBattle& b) {
         // Asserted, not just expected, because the next line takes the first message out of the
         // queue.
         ASSERT_EQ(messageTexts(b), std::vector<std::string>{"チェインしよう"});
         auto* message = b.messageQueue->at<MessageData>(0);
         // The message is centred across the screen, and arg1 is its height as a fraction: 0.7 x
         // 960 = 672.
         EXPECT_EQ(message->getPosition(), engine::Vec2(320, 672));
         EXPECT_FALSE(message->stacked);
         // Queued with 60 s less the phase's time; shown with its opening allowance, counting down since.
         EXPECT_NEAR(message->remainingTime, 60 + 0.2f - b.phase.phaseTimer, 0.05f);
     }},
    {"AdvancesTheMessageQueue",
     {R"({"cmd_id":"9","mes":"すぐ消える","arg1":"0.7"})", R"({"cmd_id":"10"})"},
     [](QuestBattle& b) {
         ASSERT_EQ(messageTexts(b), std::vector<std::string>{"すぐ消える"});
         EXPECT_TRUE(b.messageQueue->at<MessageData>(0)->started);
     }},
    {"PointsTheFingerAtTheNearestBall",
     {R"({"cmd_id":"11","arg1":"3","arg2":"0.7","arg3":"0.6"})"},
     [](QuestBattle& b) {
         const TouchRules& rules = b.tapCombat.touchRules();
         EXPECT_TRUE(rules.tutorialTargetOnly);
         EXPECT_EQ(rules.tutorialTargetKind, 3);
         // The command's point is (0.7 x 640, 0.6 x 960) = (448, 576), about 25 points from the
         // right ball and 249 from the left one.
         EXPECT_EQ(rules.tutorialTarget.get(), ballAt(b, kRightBall));
         EXPECT_TRUE(b.fingerPointer->isVisible());
     }},
    {"HidesTheFinger",
     {R"({"cmd_id":"11","arg1":"3","arg2":"0.3","arg3":"0.6"})", R"({"cmd_id":"12"})"},
     [](QuestBattle& b) {
         const TouchRules& rules = b.tapCombat.touchRules();
         EXPECT_FALSE(rules.tutorialTargetOnly);
         EXPECT_EQ(rules.tutorialTargetKind, 0);
         EXPECT_FALSE(rules.tutorialTarget);
         EXPECT_FALSE(b.fingerPointer->isVisible());
         // Hiding also puts the finger back at the origin, so its old place beside the ball is not
         // kept.
         EXPECT_EQ(b.fingerPointer->getPosition(), engine::Vec2(0, 0));
     }},
    {"EchoesEveryCommand",
     {R"({"cmd_id":"13","arg1":"1"})", R"({"cmd_id":"4"})"},
     [](QuestBattle& b) {
         EXPECT_TRUE(b.tutorial.commandEcho());
         // The command that turns the echo on is already echoed itself, and an argument the script
         // leaves out is shown as null.
         EXPECT_EQ(messageTexts(b),
                   (std::vector<std::string>{"コマンドID:13 arg1:1 arg2:null", "コマンドID:4 arg1:null arg2:null"}));
     }},
    {"AnUnknownCommandDoesNothingAndTheScriptGoesOn",
     {R"({"cmd_id":"99","arg1":"1"})", R"({"cmd_id":"3","arg1":"3","arg2":"0.5","arg3":"0.5"})"},
     [](QuestBattle& b) {
         // The arrow comes from the second command, so the unknown one neither stopped the script
         // nor left a message or a restriction behind.
         EXPECT_TRUE(onlyArrow(b));
         EXPECT_TRUE(messageTexts(b).empty());
         EXPECT_EQ(b.tapCombat.touchRules().touchMode, -1);
     }},
};

class TutorialCommandTest : public TutorialTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TutorialCommandTest, RunsFromTheScript) {
    // The first command waits a little, so that the balls are on the field when it runs.
    std::vector<std::string> commands = GetParam().commands;
    // Index 1 lies just behind the opening brace, so {"cmd_id":"7"} becomes
    // {"time":"0.1","cmd_id":"7"}. The commands are copied first because the parameter is const.
    commands.front().insert(1, R"("time":"0.1",)");
    std::string list;
    for (const std::string& command : commands) list += (list.empty() ? "" : ",") + command;
    startTutorial("[{\"1\":[" + list + "]}]");
    // The balls can only be placed once startTutorial has made the battle, which is why the first
    // command has to wait for them.
    placeBall(1, kLeftBall.x, kLeftBall.y);
    placeBall(3, kRightBall.x, kRightBall.y);
    // The 0.1 s wait takes 6 of these 12 frames, and the rest are left for the commands after it
    // and their effects.
    frames(12);
    GetParam().check(*battle);
}

INSTANTIATE_TEST_SUITE_P(Commands, TutorialCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// The look and motion expected of one arrow type. Anchor 0 puts the bottom edge of the picture on
// the point and anchor 1 the top edge, which goes with the flipped picture. A bob of 0 also
// selects the opacity checks, so a type that fades must have exactly 0.
struct ArrowCase {
    int type;
    float anchorY;
    bool flipped;
    // The arrow moves by this much over its first half second; 0 for a fading one.
    float bob;
};

class TutorialArrowTest : public TutorialTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(TutorialArrowTest, HasTheLookAndMotionOfItsType) {
    const ArrowCase& arrow = GetParam();
    startTutorial(stageOneScript(
        {R"({"cmd_id":"3","time":"0","arg1":")" + std::to_string(arrow.type) + R"(","arg2":"0.5","arg3":"0.25"})"}));
    frames(1);
    ASSERT_EQ(battle->tutorial.commandArrows().count(), 1u);
    const auto* sprite = battle->tutorial.commandArrows().at<engine::Sprite>(0);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, arrow.anchorY));
    EXPECT_EQ(sprite->isFlipY(), arrow.flipped);
    // Half a second is the far end of the motion. The arrow's point is at 0.25 x 960 = 240, so
    // type 3 should now be at 250 and type 4 at 230, while the fading types stay at 240 and are
    // nearly opaque.
    frames(30);
    EXPECT_NEAR(sprite->getPositionY() - 240, arrow.bob, 0.5f);
    if (arrow.bob == 0) {
        EXPECT_GT(sprite->getOpacity(), 240) << "faded in";
    }
    // Another half second completes the cycle. The opacity limits of 240 and 15 leave room for a
    // frame more or less in the fade.
    frames(30);
    EXPECT_NEAR(sprite->getPositionY(), 240, 0.5f) << "and back";
    if (arrow.bob == 0) {
        EXPECT_LT(sprite->getOpacity(), 15) << "faded out";
    }
}

INSTANTIATE_TEST_SUITE_P(Types, TutorialArrowTest,
                         ::testing::Values(ArrowCase{3, 0, false, 10}, ArrowCase{4, 1, true, -10},
                                           ArrowCase{2, 1, true, 0}, ArrowCase{1, 0, false, 0}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             return "Type" + std::to_string(info.param.type);
                         });

// Type 0 is accepted but makes no sprite, so nothing is added to the list of arrows.
TEST_F(TutorialTest, TypeZeroShowsNoArrow) {
    startTutorial(stageOneScript({R"({"cmd_id":"3","time":"0","arg1":"0","arg2":"0.5","arg3":"0.25"})"}));
    frames(2);
    EXPECT_EQ(battle->tutorial.commandArrows().count(), 0u);
}

TEST_F(TutorialTest, TheFingerMovesBesideItsTargetAndBobs) {
    startTutorial(stageOneScript({R"({"cmd_id":"11","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0.1"})"}));
    placeBall(2, 300, 500);
    ASSERT_GT(framesUntil([&] { return battle->tapCombat.touchRules().tutorialTargetOnly; }, 30), 0);
    // The move takes 0.2 s, or 12 frames, and one more lets it finish. The finger then rests 10
    // points to the right of the ball: 300 + 10 = 310.
    frames(13);
    EXPECT_EQ(battle->fingerPointer->getPosition(), engine::Vec2(310, 500)) << "0.2 s to the ball's right";
    float highest = 500;
    for (int frame = 0; frame < 72; ++frame) {
        frames(1);
        // The peak may fall between two frames, so the highest position over the whole cycle of 72
        // frames is kept and compared with 500 + 10 within half a point.
        highest = std::max(highest, battle->fingerPointer->getPositionY());
    }
    EXPECT_NEAR(highest, 510, 0.5f);
    EXPECT_NEAR(battle->fingerPointer->getPositionY(), 500, 0.5f) << "one bob cycle is 1.2 s";
}

TEST_F(TutorialTest, TheFingerTakesTheFirstOfEquallyNearCandidates) {
    startTutorial(stageOneScript({R"({"cmd_id":"11","arg1":"3","arg2":"0.5","arg3":"0.5","time":"0.1"})"}));
    // The command's point is (320, 480) and both balls are exactly 100 points from it, so only the
    // order of placing decides. A search that let an equal distance replace its find would pick
    // the second ball.
    BallSprite* first = placeBall(1, 220, 480);
    placeBall(2, 420, 480);
    ASSERT_GT(framesUntil([&] { return battle->tapCombat.touchRules().tutorialTargetOnly; }, 30), 0);
    EXPECT_EQ(battle->tapCombat.touchRules().tutorialTarget.get(), first);
}

}  // namespace
}  // namespace tutorial_test
