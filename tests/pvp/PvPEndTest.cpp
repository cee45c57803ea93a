// The end: the fight stops when a side has no hit points left, and the close
// button hands the host the fixed result URL and ends the activity.
#include "combat/MyStates.h"
#include "engine/base/MessageBox.h"
#include "presentation/OutlinedLabel.h"
#include "pvp/PvPBattle.h"
#include "pvp/PvPResultUrl.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

using quest_test::hostMessages;

class PvPEndTest : public PvPTest {
protected:
    void TearDown() override {
        nativeSetPvPResultUrl(pvp::kDefaultResultUrl);
        PvPTest::TearDown();
    }
    // The commands the host got since the last clear, as "title=message".
    static std::vector<std::string> commands() {
        std::vector<std::string> sent;
        for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded())
            sent.push_back(entry.title + "=" + entry.message);
        return sent;
    }
};

TEST_F(PvPEndTest, MirroredSidesFallInTheSameFrameAndTheFightJustStops) {
    add(Member().hp(1500).ap(2000).kind(1));
    add(Member().hp(900).ap(1500));
    startBattle();
    runOpening();
    ASSERT_TRUE(runToFinish(600));
    EXPECT_EQ(battle->getNowHP(true), 0);
    EXPECT_EQ(battle->getNowHP(false), 0);
    EXPECT_EQ(battle->allyStatus->getHpLabel()->getString(), "HP    0");
    EXPECT_EQ(battle->rivalStatus->getHpLabel()->getString(), "HP    0");
    EXPECT_EQ(battle->stateClock, kStep) << "the finished state's clock started anew";
}

TEST_F(PvPEndTest, TheVolleysDecideTheFightAndThenNothingMoves) {
    add(Member().hp(3050).ap(1000).kind(1));  // the mirror would fall at the fourth hit
    startBattle();
    runOpening();
    const PvPChara& rival = *battle->side(false)[0];
    touchBegan(centreOf(rival));
    ASSERT_TRUE(runToFinish(1200));
    EXPECT_EQ(battle->getNowHP(false), 0);
    EXPECT_GT(battle->getNowHP(true), 0) << "the player's volleys made the difference";
    EXPECT_EQ(hostMessages("endActivity"), std::vector<std::string>{}) << "the winner is reported nowhere";

    // Shots in flight stay where they are; nobody fires, not even the finger still down.
    std::vector<engine::Vec2> where;
    for (const PvPShot& shot : battle->shots) where.push_back(shot.ball->getPosition());
    const float allyTimer = battle->side(true)[0]->attackTimer;
    frames(60);
    ASSERT_EQ(battle->shots.size(), where.size());
    for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(battle->shots[i].ball->getPosition(), where[i]);
    EXPECT_EQ(battle->side(true)[0]->attackTimer, allyTimer);
    EXPECT_EQ(battle->battleState, PvPBattle::kFinished);
}

TEST_F(PvPEndTest, TheCloseButtonHandsOverTheFixedUrlOnce) {
    add(Member().hp(500).ap(2000).kind(1));
    startBattle();
    runOpening();
    ASSERT_TRUE(runToFinish(300));
    engine::MessageBox::clearRecorded();
    tapCloseButton();
    const std::vector<std::string> expected = {"setDispatchFlag=true", "setResultUrl=[domain]/pvp/battleResult",
                                               "endActivity=endActivity"};
    EXPECT_EQ(commands(), expected);
    EXPECT_EQ(battle->touchTarget, nullptr) << "the button's touch never reaches the battle";

    tapCloseButton();
    EXPECT_EQ(commands(), expected) << "the host is already closing the activity";
}

TEST_F(PvPEndTest, TheResultUrlIsAPlatformSettingThatKeepsItsLastValue) {
    nativeSetPvPResultUrl("https://game.example/pvp/done?from=battle");
    nativeSetPvPResultUrl("");
    add(Member().kind(1));
    startBattle();
    frames(5);  // the button works in any state
    engine::MessageBox::clearRecorded();
    tapCloseButton();
    EXPECT_EQ(hostMessages("setResultUrl"), std::vector<std::string>{"https://game.example/pvp/done?from=battle"})
        << "an empty URL is refused and the last one kept";
    EXPECT_EQ(hostMessages("endActivity"), std::vector<std::string>{"endActivity"});
}

}  // namespace
}  // namespace pvp_test
