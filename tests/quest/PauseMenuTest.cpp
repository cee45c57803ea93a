// The pause button and its menu, pressed by a finger: the button toggles the
// menu (it stays live over it), the retire confirmation and its way back, and
// after the end of the battle a tap on the button reaches the end screen.
#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/HostChannel.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "DialogFixture.h"

namespace quest_test {
namespace {

// Both helpers leave the battle in a state where the next tap can land: the tap phase has begun,
// or the window has had its opening frames.
class PauseMenuTest : public DialogTest {
protected:
    QuestBattle& startInTheTapPhase() {
        addOneStageBattle();
        QuestBattle& battle = startBattle();
        runToTapPhase(battle);
        return battle;
    }
    // One and the same button opens and closes the menu, so what a call does depends on whether
    // the menu is open at that moment.
    void pressPause(const QuestBattle& battle) {
        fingerTap(buttonCentre(*battle.hud.pauseButtonMenu));
        letTheWindowOpen();
    }
};

TEST_F(PauseMenuTest, ThePauseButtonOpensTheMenuAndClosesItAgain) {
    QuestBattle& battle = startInTheTapPhase();
    // Dropped before the pause so that the window has an avatar to show; the retire test drops
    // none and expects a null contentNode.
    battle.dropEnemyDrop({320, 600}, 0, 10000000, nullptr);
    pressPause(battle);
    ASSERT_TRUE(battle.pauseMenuOpen);
    const WindowSprite* menu = battle.pauseWindow;
    EXPECT_EQ(titleOf(*menu), "Pause");
    EXPECT_EQ(bodyOf(*menu), "獲得コイン        0\n獲得EXP        0\n獲得アバター");
    EXPECT_NE(menu->contentNode, nullptr) << "the dropped avatars";
    EXPECT_TRUE(buttonShows(*menu->firstMenu, "reopen.png"));
    EXPECT_TRUE(buttonShows(*menu->secondMenu, "retire.png"));
    EXPECT_TRUE(battle.hud.pauseDimmer->isVisible());
    const float clock = battle.phase.phaseTimer;
    // The clock is compared for exact equality afterwards, since even one step of the battle would
    // change it.
    frames(10);
    EXPECT_EQ(battle.phase.phaseTimer, clock) << "the battle stands still";

    pressPause(battle);
    EXPECT_FALSE(battle.pauseMenuOpen);
    // The window is read through the pointer taken before it closed, so the object has to outlive
    // its closing.
    EXPECT_FALSE(menu->opened);
    EXPECT_FALSE(battle.hud.pauseDimmer->isVisible());

    pressPause(battle);
    ASSERT_TRUE(battle.pauseMenuOpen);
    pressButton(*battle.pauseWindow->firstMenu);
    EXPECT_FALSE(battle.pauseMenuOpen) << "the reopen button closes it too";
}

TEST_F(PauseMenuTest, RetiringAsksFirstAndHandsOverABattleNotCleared) {
    QuestBattle& battle = startInTheTapPhase();
    pressPause(battle);
    // The two buttons change their meaning with the window. In the pause menu the second one asks
    // to retire, while in the confirmation the first one retires and the second one goes back.
    pressButton(*battle.pauseWindow->secondMenu);
    letTheWindowOpen();
    EXPECT_EQ(titleOf(*battle.pauseWindow), "以下のものが獲得できませんが\n本当にリタイアしますか？");
    EXPECT_EQ(bodyOf(*battle.pauseWindow), "獲得コイン        0\n獲得EXP        0");
    EXPECT_EQ(battle.pauseWindow->contentNode, nullptr) << "no avatars dropped";

    pressButton(*battle.pauseWindow->secondMenu);
    letTheWindowOpen();
    EXPECT_EQ(titleOf(*battle.pauseWindow), "Pause");
    EXPECT_TRUE(battle.pauseMenuOpen);

    // The confirmation is opened a second time, since going back left the pause menu showing,
    // where the first button would merely resume.
    pressButton(*battle.pauseWindow->secondMenu);
    letTheWindowOpen();
    pressButton(*battle.pauseWindow->firstMenu);
    EXPECT_NE(handedOverUrl().find("battle_result=0&is_clear=0"), std::string::npos) << handedOverUrl();
}

TEST_F(PauseMenuTest, ATutorialBattleCannotBeRetired) {
    // Set before the battle starts, because the battle is built with it. The retire button is then
    // absent altogether, not just disabled.
    nativeSetGameType(1);
    QuestBattle& battle = startInTheTapPhase();
    pressPause(battle);
    ASSERT_TRUE(battle.pauseMenuOpen);
    EXPECT_EQ(battle.pauseWindow->secondMenu, nullptr);
}

TEST_F(PauseMenuTest, AfterTheEndATapOnThePauseButtonReachesTheEndScreen) {
    nativeSetConsumeGmemory(-1);
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    // The asserts stop the test if a phase is never reached; a tap before the end would just open
    // the pause menu.
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
    battle.playerStatus->setHP(0);
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kBattleEnded; }), 0);

    fingerTap(buttonCentre(*battle.hud.pauseButtonMenu));
    EXPECT_FALSE(handedOverUrl().empty()) << "the button above the end screen lets the tap through";
    EXPECT_EQ(hostMessages(host::command::kEndActivity), std::vector<std::string>{"endActivity"});
}

}  // namespace
}  // namespace quest_test
