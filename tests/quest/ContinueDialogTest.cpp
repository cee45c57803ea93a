// The continue dialog after the party falls, pressed by a finger: its body
// and buttons by the purse and the party, paying, the shop and the host's
// return from it, giving up and the way back, and bad input.
#include <functional>
#include <string>
#include <vector>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SkillData.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "DialogFixture.h"

namespace quest_test {
namespace {

// The value of `gameOverStep` while a dialog waits for a press. It alone does not prove that the
// game over is still running: after giving up the step keeps this value while its schedule is off.
constexpr int kWaitingForButton = 3;
// The expected texts and queries below spell this 5 out, so a new price means changing them as
// well.
constexpr int kPrice = 5;
const engine::Vec2 kAnywhere{320, 700};

// Index 0 is the leader and index 1 the next member of the player's own party.
CharaSprite* member(const QuestBattle& battle, size_t index) { return battle.partyMembers->at<CharaSprite>(index); }

// A test sets the purse, starts a battle, lets the party fall and waits for the dialog, then
// presses its buttons. `battle.dialogWindow` points at the current dialog and changes when one
// replaces another, so it is read again after such a step. Results are read from the battle, from
// `i_Gmemory` and from the messages sent to the host.
class ContinueDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        nativeSetConsumeGmemory(kPrice);
    }

    // The battle has taken the paid continue and stands in its next turn.
    void waitForTheResume(QuestBattle& battle) {
        // The end of the game over schedule marks the resume. A failed assertion here leaves only
        // this helper, so the calling test goes on to its own checks.
        ASSERT_GT(framesUntil([&] { return !battle.phase.gameOverStepSchedule.on; }), 0);
    }
};

// `held` is the purse, compared with `kPrice`. `body` is matched exactly, blank lines included,
// and `payPicture` tells whether the first button offers to pay or to buy.
struct BodyCase {
    const char* name;
    int held;
    bool memberSkill;
    const char* body;
    const char* payPicture;
};

class ContinueBodyTest : public ContinueDialogTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ContinueBodyTest, TheBodyAndThePayButtonFollowThePurseAndTheParty) {
    const BodyCase& c = GetParam();
    nativeSetGMemory(c.held);
    // A member skill adds two blank lines to the body, three instead of one before the purse line,
    // and the skill-max picture takes that space.
    if (c.memberSkill) addMemberSkill(0, 501, 18, 2, 30, 10);
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    fallAndWaitForTheContinueDialog(battle);

    const WindowSprite* window = battle.dialogWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(titleOf(*window), "コンティニュー？");
    EXPECT_EQ(bodyOf(*window), c.body);
    // The first button changes with the purse, while the second offers giving up in every case.
    EXPECT_TRUE(buttonShows(*window->firstMenu, c.payPicture));
    EXPECT_TRUE(buttonShows(*window->secondMenu, "giveup.png"));
    EXPECT_EQ(window->skillMaxSprite != nullptr, c.memberSkill) << "the skill-max picture fills the extra lines";
    EXPECT_EQ(window->attachedIcons->count(), 1u) << "the currency icon";
    EXPECT_EQ(window->getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(window->getZOrder(), 500);
    EXPECT_EQ(window->getScaleX(), 1) << "open";
}

// The purses lie on both sides of the price: 5 is just enough and 4 is one short, while 12 and 0
// lie further off. The case name becomes part of the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Purses, ContinueBodyTest,
    ::testing::Values(
        BodyCase{"ExactlyThePrice", kPrice, false,
                 "  Gメモリを5個使用して\nコンティニューしますか？\n \n現在Gメモリは5個あります。", "btn_yes.png"},
        BodyCase{"EnoughWithAMemberSkill", 12, true,
                 "  Gメモリを5個使用して\nコンティニューしますか？\n \n \n \n現在Gメモリは12個あります。",
                 "btn_yes.png"},
        BodyCase{"TooLittle", 4, false,
                 "  Gメモリが足りません。\nコンティニューには5Gメモリ必要です。\n購入しますか？\n \n現在Gメモリは4個あります。",
                 "buy.png"},
        BodyCase{"NoneWithAMemberSkill", 0, true,
                 "  Gメモリが足りません。\nコンティニューには5Gメモリ必要です。\n購入しますか？\n \n \n \n"
                 "現在Gメモリは0個あります。",
                 "buy.png"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(ContinueDialogTest, APaidContinueRestoresThePartyGivesSkillUsesAndTheBattleGoesOn) {
    // Exactly the price, so a second payment could not be covered and the purse must end at 0.
    nativeSetGMemory(kPrice);
    // Skills that take far longer to charge than the battle runs.
    addMemberSkill(0, 501, 18, 2, 60, 1000);
    addMemberSkill(1, 502, 22, 2, 60, 1000);
    addOneStageBattle();
    addFriend(102, 2, 800, 80, 20, 0);
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    // The second member's skill runs when the party falls; the leader's does not.
    member(battle, 1)->changeSkillCount(1);
    // The stored use given on the line before is spent here, which leaves this member with a
    // running skill and a count of 0.
    battle.skillUseAtChara(member(battle, 1));
    ASSERT_TRUE(member(battle, 1)->memberSkill->active);
    fallAndWaitForTheContinueDialog(battle);
    ASSERT_NE(battle.gameOverSprite, nullptr);
    // The leader starts from 0 as well, so the 1 found after the continue can only come from the
    // continue.
    ASSERT_EQ(member(battle, 0)->skillCount, 0);

    // The press marks the dialog as closing and counts the continue at once. The payment is
    // checked after the next frame.
    pressButton(*battle.dialogWindow->firstMenu);
    EXPECT_TRUE(battle.dialogWindow->closingMark);
    EXPECT_EQ(battle.results.continueCount, 1);
    pressButton(*battle.dialogWindow->firstMenu);
    EXPECT_EQ(battle.results.continueCount, 1) << "a closing dialog takes no second press";

    frames(1);
    EXPECT_EQ(hostMessages(host::command::kUseGmemory),
              std::vector<std::string>{"world_no=1&stage_no=1&area_category=-1&g_memory=5"});
    // The battle lowers the purse itself, without waiting for the host to report a new amount.
    EXPECT_EQ(i_Gmemory, 0);
    EXPECT_EQ(battle.gameOverSprite->getParent(), nullptr) << "the game over picture goes";

    // Full hit points, the cleared pause and the turn start are checked only after the game over
    // has finished its steps.
    waitForTheResume(battle);
    EXPECT_EQ(battle.playerStatus->hp, battle.playerStatus->hpMax);
    EXPECT_FALSE(battle.phase.pauseFlag);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
    EXPECT_EQ(member(battle, 0)->skillCount, 1) << "a stored use for the skill that was not running";
    EXPECT_TRUE(member(battle, 0)->skillReadyMark->isVisible());
    EXPECT_EQ(member(battle, 1)->skillCount, 0) << "none for the running skill";

    // The count reaches the result: the player retires through the pause menu.
    runToTapPhase(battle);
    // Retiring takes three presses: the pause button, the second button of the pause window and
    // the first button of the confirmation. Each window is given time to open before it is
    // pressed.
    fingerTap(buttonCentre(*battle.hud.pauseButtonMenu));
    ASSERT_TRUE(battle.pauseMenuOpen);
    letTheWindowOpen();
    pressButton(*battle.pauseWindow->secondMenu);
    letTheWindowOpen();
    pressButton(*battle.pauseWindow->firstMenu);
    const std::string url = handedOverUrl();
    EXPECT_NE(url.find("&count_continue=1"), std::string::npos) << url;
    EXPECT_NE(url.find("memberskill_used=1"), std::string::npos) << url;
}

TEST_F(ContinueDialogTest, TooLittleCurrencyOpensTheShopAndTheReturnOffersTheContinueAgain) {
    nativeSetGMemory(2);
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    fallAndWaitForTheContinueDialog(battle);
    // Held, so that the next dialog cannot take its place in memory.
    const engine::RefPtr<WindowSprite> first = battle.dialogWindow;

    // Neither press closes the dialog, so each one asks the host for the shop again. This differs
    // from paying, where the first press closes the dialog to further ones.
    pressButton(*first->firstMenu);
    pressButton(*first->firstMenu);
    EXPECT_EQ(hostMessages(host::command::kWebviewLoad),
              (std::vector<std::string>{"[domain]shop/index", "[domain]shop/index"}));
    EXPECT_TRUE(first->opened) << "the dialog stays while the shop shows";
    EXPECT_TRUE(hostMessages(host::command::kUseGmemory).empty());
    EXPECT_EQ(battle.phase.gameOverStep, kWaitingForButton);

    // The player bought currency in the shop.
    nativeSetGMemory(7);
    nativeReturnContinue();
    EXPECT_TRUE(first->closingMark);
    // The return only marks the old dialog as closing; the new one is in place after the next
    // frame.
    frames(1);
    ASSERT_NE(battle.dialogWindow, first.get());
    letTheWindowOpen();
    EXPECT_TRUE(buttonShows(*battle.dialogWindow->firstMenu, "btn_yes.png"));
    EXPECT_NE(bodyOf(*battle.dialogWindow).find("現在Gメモリは7個"), std::string::npos);

    pressButton(*battle.dialogWindow->firstMenu);
    waitForTheResume(battle);
    // 7 - 5 = 2: the price is taken once, and the two visits to the shop cost nothing.
    EXPECT_EQ(i_Gmemory, 2);
    EXPECT_EQ(battle.results.continueCount, 1);
}

TEST_F(ContinueDialogTest, GivingUpAsksFirstAndEndsTheBattleNotCleared) {
    nativeSetGMemory(kPrice);
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    fallAndWaitForTheContinueDialog(battle);
    // Something has to have dropped before the player gives up, so that the confirmation has a row
    // to show.
    battle.dropEnemyDrop({320, 600}, 0, 10000000, nullptr);

    pressButton(*battle.dialogWindow->secondMenu);
    // `battle.dialogWindow` now points at the confirmation, whose first button gives up for good
    // and whose second goes back.
    const WindowSprite* confirmation = battle.dialogWindow;
    EXPECT_EQ(titleOf(*confirmation), "以下のものが獲得できませんが\n本当に諦めますか？");
    EXPECT_EQ(bodyOf(*confirmation), "獲得コイン        0\n獲得EXP        0\n獲得アバター");
    EXPECT_NE(confirmation->contentNode, nullptr) << "the row of dropped avatars";
    letTheWindowOpen();

    // Its second button leads back to the continue dialog.
    pressButton(*confirmation->secondMenu);
    // The continue dialog is built anew on this frame, so the test reads the battle's pointer
    // again and no longer uses `confirmation`.
    frames(1);
    EXPECT_EQ(titleOf(*battle.dialogWindow), "コンティニュー？");
    EXPECT_EQ(battle.phase.gameOverStep, kWaitingForButton);
    letTheWindowOpen();

    pressButton(*battle.dialogWindow->secondMenu);
    letTheWindowOpen();
    pressButton(*battle.dialogWindow->firstMenu);
    EXPECT_EQ(battle.hud.bannerLabel->getString(), "GameOver...");
    // The battle is over as soon as giving up is confirmed, but the result is handed to the host
    // only after the tap below.
    EXPECT_EQ(battle.phase.battlePhase, phase::kBattleEnded);
    EXPECT_FALSE(battle.phase.gameOverStepSchedule.on);
    EXPECT_TRUE(handedOverUrl().empty()) << "the end message waits for a tap";

    fingerTap(kAnywhere);
    const std::string url = handedOverUrl();
    EXPECT_NE(url.find("battle_result=0"), std::string::npos) << url;
    EXPECT_NE(url.find("&count_continue=0"), std::string::npos) << url;
    EXPECT_EQ(hostMessages(host::command::kEndActivity), std::vector<std::string>{"endActivity"});
    // Giving up costs nothing, even though the purse would have covered the price.
    EXPECT_EQ(i_Gmemory, kPrice);
}

TEST_F(ContinueDialogTest, HostTextsInTheContinueQueryAreEncoded) {
    nativeSetGMemory(kPrice);
    addStandardParties();
    // Taken over as it is, this text would put a second `g_memory` into the query, with the value
    // 0. Encoding turns `&` into `%26` and `=` into `%3D`, so it all stays inside `area_category`.
    addStage({kFirstPartyId}, ",\"area_category\":\"2&g_memory=0\"");
    QuestBattle& battle = startBattle();
    EXPECT_EQ(battle.useGmemoryParam(), "world_no=1&stage_no=1&area_category=2%26g_memory%3D0&g_memory=5");
}

// Bad input while the game over waits: each case acts on the open continue
// dialog and states what must hold afterwards.
struct BadInputCase {
    const char* name;
    // Acts on the battle; runs frames with the given function.
    std::function<void(QuestBattle&, const std::function<void(int)>& frames)> act;
    // Runs after `act` on the same battle and runs no frames itself, so `act` has to play all the
    // frames its outcome needs.
    std::function<void(QuestBattle&)> check;
};

class ContinueBadInputTest : public ContinueDialogTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(ContinueBadInputTest, NothingIsPaidTwiceOrForFree) {
    nativeSetGMemory(kPrice);
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    fallAndWaitForTheContinueDialog(battle);
    // `frames` belongs to the fixture and the cases are written outside it, so the call is passed
    // in through a lambda.
    GetParam().act(battle, [this](int n) { frames(n); });
    GetParam().check(battle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueBadInputTest,
    ::testing::Values(
        BadInputCase{"APriceTurnedNegativeEndsTheBattleUnpaid",
                     [](QuestBattle& battle, const auto& frames) {
                         // The dialog was opened at a price of 5, and the price changes under it.
                         // The press must go by the present value: subtracting -3 would raise the
                         // purse to 8.
                         nativeSetConsumeGmemory(-3);
                         pressButton(*battle.dialogWindow->firstMenu);
                         frames(20);
                     },
                     [](QuestBattle& battle) {
                         EXPECT_EQ(battle.phase.battlePhase, phase::kBattleEnded);
                         EXPECT_EQ(battle.hud.bannerLabel->getString(), "GameOver...");
                         EXPECT_EQ(i_Gmemory, kPrice);
                         EXPECT_TRUE(hostMessages(host::command::kUseGmemory).empty());
                     }},
        BadInputCase{"AReturnWithoutAShopVisitRebuildsTheSameOffer",
                     [](QuestBattle&, const auto& frames) {
                         // Two returns before any frame has run must still lead to a single new
                         // dialog.
                         nativeReturnContinue();
                         nativeReturnContinue();
                         frames(2);
                     },
                     [](QuestBattle& battle) {
                         EXPECT_EQ(battle.phase.gameOverStep, kWaitingForButton);
                         EXPECT_FALSE(battle.dialogWindow->closingMark);
                         EXPECT_EQ(titleOf(*battle.dialogWindow), "コンティニュー？");
                         // Counting the windows among the battle's children shows that the old
                         // dialog has left the scene, which `dialogWindow` alone would not tell.
                         int dialogs = 0;
                         for (const engine::Node* child : battle.getChildren())
                             if (dynamic_cast<const WindowSprite*>(child)) ++dialogs;
                         EXPECT_EQ(dialogs, 1) << "one dialog, the rebuilt one";
                     }},
        BadInputCase{"AReturnDuringThePaymentChangesNothing",
                     [](QuestBattle& battle, const auto& frames) {
                         // One return comes straight after the press and the other a frame later,
                         // when the payment has gone to the host. Neither may bring the dialog
                         // back or pay again, and the last 30 frames let the continue finish.
                         pressButton(*battle.dialogWindow->firstMenu);
                         nativeReturnContinue();
                         frames(1);
                         nativeReturnContinue();
                         frames(30);
                     },
                     [](QuestBattle& battle) {
                         EXPECT_EQ(hostMessages(host::command::kUseGmemory).size(), 1u);
                         EXPECT_EQ(i_Gmemory, 0);
                         EXPECT_FALSE(battle.phase.gameOverStepSchedule.on);
                     }},
        BadInputCase{"AReturnAfterGivingUpChangesNothing",
                     [](QuestBattle& battle, const auto& frames) {
                         // The first press opens the confirmation, 14 frames let it open, and the
                         // second press gives up. The return that follows finds a battle that has
                         // ended.
                         pressButton(*battle.dialogWindow->secondMenu);
                         frames(14);
                         pressButton(*battle.dialogWindow->firstMenu);
                         nativeReturnContinue();
                         frames(2);
                     },
                     [](QuestBattle& battle) {
                         EXPECT_EQ(battle.phase.battlePhase, phase::kBattleEnded);
                         EXPECT_FALSE(battle.phase.gameOverStepSchedule.on);
                         // The step stays where giving up left it; a return that restarted the
                         // dialog would have moved it.
                         EXPECT_EQ(battle.phase.gameOverStep, kWaitingForButton);
                     }}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quest_test
