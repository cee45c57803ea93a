// The member skill confirmation, driven by a finger: the tap on a member's
// box opens the window with the skill and its charge (an empty slot has
// neither box nor skill); cancel closes it;
// confirm blinks the button, plays the cut-in with the skill's message and
// voice, and then uses the skill.
#include <cmath>
#include <functional>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/MessageData.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"
#include "DialogFixture.h"

namespace quest_test {
namespace {

// Opens a member's skill window with a finger tap, presses its buttons and steps frames to follow
// what the battle does. The fixture starts a battle with a leader who has a skill and a voice, and
// runs it to the tap phase; openFor() then taps the member and waits for the window. While the
// window or the cut-in is up, pauseFlag holds the battle, and the tests watch it together with
// attackActive, the skill's charge and the message queue. Members are altered before the tap,
// because the window shows their state when it opens.
constexpr int kVoiceId = 77;
// The confirm button blinks 0.25 s, the cut-in lasts 1.7 s.
constexpr int kBlinkFrames = 15;
// Both counts are seconds at 60 frames each: 0.25 * 60 = 15 and 1.7 * 60 = 102. They must change
// together with the times they stand for.
constexpr int kCutInFrames = 102;

// The leader is slot 0, so the battle must have started with at least one member. A const battle
// still gives a member that can be changed, which the tests use to set its gauge, power or skill.
CharaSprite& leaderOf(const QuestBattle& battle) { return *battle.partyMembers->at<CharaSprite>(0); }

// The point a finger taps to open a member's confirmation: low in its box.
engine::Vec2 boxOf(const CharaSprite& member) { return {member.getPositionX(), 20}; }

// Compares the whole text, line break included; a message that merely contains the text does not
// count.
bool hasMessage(const QuestBattle& battle, const std::string& text) {
    for (engine::Ref* object : *battle.messageQueue)
        if (static_cast<const MessageData*>(object)->getString() == text) return true;
    return false;
}

// The confirm button is the first child of the first menu, which therefore must not be empty. The
// result is null if that child is no menu item, and the callers do not check for it.
const engine::MenuItem* confirmButton(const WindowSprite& window) {
    return dynamic_cast<const engine::MenuItem*>(window.firstMenu->getChildren().front());
}

class SkillConfirmTest : public DialogTest {
protected:
    // A leader carrying an attack-boost skill of 30 s (charged in 10 s) and its voice.
    QuestBattle& startWithALeaderSkill() {
        // The server is this machine itself, so the voice request of the cut-in goes nowhere else;
        // the test only looks for it among the pending downloads.
        nativeSetImageServer("http://127.0.0.1:9");
        addMemberSkill(0, 501, 18, 2, 30, 10);
        HostStringArray leader = friendRecord(101, 1, 1000, 100, 30, 1);
        // The last field of the friend record carries the voice id, so it is replaced before the
        // record is handed over.
        leader.back() = std::to_string(kVoiceId);
        nativeAddMFriendParty(leader);
        addEnemy(kEnemyX, 500);
        addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20");
        addStage({kFirstPartyId});
        QuestBattle& battle = startBattle();
        runToTapPhase(battle);
        return battle;
    }

    // Waits after the tap because the window starts at the member and moves to the middle; the
    // buttons are pressed once it stands there.
    void openFor(const CharaSprite& member) {
        fingerTap(boxOf(member));
        letTheWindowOpen();
    }
};

struct OpeningCase {
    const char* name;
    std::function<void(CharaSprite&)> prepare;
    const char* body;
    bool confirmEnabled;
    const char* disabledPicture;
    bool cancel;
};

class SkillOpeningTest : public SkillConfirmTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(SkillOpeningTest, TheWindowShowsTheSkillAndItsCharge) {
    const OpeningCase& c = GetParam();
    QuestBattle& battle = startWithALeaderSkill();
    CharaSprite& leader = leaderOf(battle);
    // Runs after the battle has reached the tap phase and before the tap, so the start cannot
    // overwrite the change and the window is built from it.
    c.prepare(leader);
    fingerTap(boxOf(leader));
    ASSERT_NE(battle.skillCheckWindow, nullptr);
    EXPECT_EQ(battle.skillCheckWindow->getPosition(), leader.getPosition()) << "it starts at the member";
    EXPECT_TRUE(battle.phase.pauseFlag);
    letTheWindowOpen();

    const WindowSprite& window = *battle.skillCheckWindow;
    EXPECT_EQ(window.getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(window.titleLabel, nullptr);
    EXPECT_EQ(bodyOf(window), c.body);
    EXPECT_TRUE(buttonShows(*window.firstMenu, "btn_yes.png"));
    EXPECT_TRUE(buttonShowsWhenDisabled(*window.firstMenu, c.disabledPicture));
    EXPECT_EQ(confirmButton(window)->isEnabled(), c.confirmEnabled);
    EXPECT_EQ(window.secondMenu != nullptr, c.cancel);
    EXPECT_EQ(battle.skillCheckIndex, 0);
}

// Fractions are cut, not rounded: a gauge of 63.7 shows 63 and a power of 1234.9 shows 1234. The
// power line appears only in the cases that set a power. A member that cannot use a skill gets one
// enabled button and no cancel, while a charging one gets a disabled button beside cancel.
INSTANTIATE_TEST_SUITE_P(
    Members, SkillOpeningTest,
    ::testing::Values(
        OpeningCase{"Charging", [](CharaSprite& m) { m.skillGauge = 63.7f; },
                    "【Blaze】\nBurns all\n \nを発動しますか？\n \n充電率 63 %", false, "btn_yes_off.png", true},
        OpeningCase{"Ready", [](CharaSprite& m) { m.changeSkillCount(1); },
                    "【Blaze】\nBurns all\n \nを発動しますか？\n \n充電率 100 %", true, "btn_yes_on.png", true},
        OpeningCase{"ChargingWithPower",
                    [](CharaSprite& m) {
                        m.skillGauge = 20;
                        m.power = 1234.9;
                    },
                    "【Blaze】\nBurns all\n \nを発動しますか？\n \n充電率 20 % \n \n 攻撃力 :: 1234 ", false,
                    "btn_yes_off.png", true},
        OpeningCase{"WithAPowerBeyondAnyNumber",
                    [](CharaSprite& m) {
                        m.skillGauge = 0;
                        // Far beyond a 64-bit integer, where a plain conversion from double is
                        // undefined in C++. The text therefore has to show the largest value,
                        // 9223372036854775807.
                        m.power = 1e300;
                    },
                    "【Blaze】\nBurns all\n \nを発動しますか？\n \n充電率 0 % \n \n 攻撃力 :: 9223372036854775807 ",
                    false, "btn_yes_off.png", true},
        OpeningCase{"UnderASkillStop",
                    [](CharaSprite& m) {
                        // The skill is charged first, to show that the stop outweighs a full
                        // charge.
                        m.changeSkillCount(1);
                        m.setMemberskillDisable(true, false, {});
                    },
                    "このキャラはスキルを使えません。", true, "btn_yes_off.png", false},
        OpeningCase{"WithoutASkill", [](CharaSprite& m) { m.memberSkill = nullptr; },
                    "このキャラはスキルを使えません。", true, "btn_yes_off.png", false}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(SkillConfirmTest, CancelClosesTheWindowAndTheBattleRunsOn) {
    QuestBattle& battle = startWithALeaderSkill();
    openFor(leaderOf(battle));
    // Taken once the window is open. The check after ten frames is exact, as a paused phase must
    // not add even a fraction of a frame.
    const float clock = battle.phase.phaseTimer;
    frames(10);
    EXPECT_EQ(battle.phase.phaseTimer, clock) << "the tap phase stands still while asking";

    pressButton(*battle.skillCheckWindow->secondMenu);
    EXPECT_FALSE(battle.skillCheckWindow->opened);
    EXPECT_FALSE(battle.phase.pauseFlag);
    frames(2);
    EXPECT_GT(battle.phase.phaseTimer, clock);
    EXPECT_EQ(battle.skillCheckWindow->getParent(), &battle) << "the closed window stays until the next one";
}

TEST_F(SkillConfirmTest, TheWindowOfAMemberThatCannotUseItsSkillClosesWithItsOneButton) {
    QuestBattle& battle = startWithALeaderSkill();
    leaderOf(battle).memberSkill = nullptr;
    openFor(leaderOf(battle));
    // This is the button that confirms for other members. Here it closes the window and ends the
    // pause, and attackActive stays false because no skill use begins.
    pressButton(*battle.skillCheckWindow->firstMenu);
    EXPECT_FALSE(battle.skillCheckWindow->opened);
    EXPECT_FALSE(battle.phase.pauseFlag);
    EXPECT_FALSE(battle.turn.attackActive);
}

TEST_F(SkillConfirmTest, InATutorialAMemberWithoutASkillAsksNothing) {
    // Must come before the helper, which starts the battle. With another game type the same member
    // would get the window saying that it cannot use skills.
    nativeSetGameType(1);
    QuestBattle& battle = startWithALeaderSkill();
    leaderOf(battle).memberSkill = nullptr;
    fingerTap(boxOf(leaderOf(battle)));
    EXPECT_EQ(battle.skillCheckWindow, nullptr);
    EXPECT_FALSE(battle.phase.pauseFlag);
}

TEST_F(SkillConfirmTest, AnEmptySlotOwnsNoSkillAndATouchWhereItStandsAsksNothing) {
    addMemberSkill(0, 501, 18, 2, 30, 10);
    addMemberSkill(1, 502, 18, 2, 30, 10, "Ghost", "Nobody casts this");
    addFriend(101, 1, 1000, 100, 30, 1);
    // The id -1 leaves slot 1 empty. The skill record for that slot is dropped, so one of the two
    // records remains.
    addFriend(-1, 2, 900, 80, 20, 0);
    addEnemy(kEnemyX, 500);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20");
    addStage({kFirstPartyId});
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    const CharaSprite& leader = leaderOf(battle);
    // An empty slot still has a sprite, hidden but with a position, which tells the test where to
    // tap.
    const CharaSprite& empty = *battle.partyMembers->at<CharaSprite>(1);
    ASSERT_FALSE(empty.isVisible());
    EXPECT_EQ(empty.memberSkill, nullptr) << "the slot's skill record finds nobody to own it";
    EXPECT_EQ(battle.memberSkills->count(), 1u);
    // If the boxes overlapped, the tap on the empty slot could open the leader's window and the
    // next check would fail for the wrong reason.
    ASSERT_GT(std::abs(empty.getPositionX() - leader.getPositionX()), 80) << "the two boxes are apart";

    fingerTap(boxOf(empty));
    frames(1);
    EXPECT_EQ(battle.skillCheckWindow, nullptr) << "no box stands where nobody stands";
    EXPECT_FALSE(battle.phase.pauseFlag);

    // The same kind of tap on the leader does open a window, so the silence before came from the
    // empty slot and not from input that was ignored.
    fingerTap(boxOf(leader));
    ASSERT_NE(battle.skillCheckWindow, nullptr);
    EXPECT_EQ(battle.skillCheckIndex, 0);
}

TEST_F(SkillConfirmTest, ConfirmingBlinksPlaysTheCutInAndThenUsesTheSkillOnce) {
    QuestBattle& battle = startWithALeaderSkill();
    CharaSprite& leader = leaderOf(battle);
    // Gives the leader one use of the skill; without it the confirm button would be disabled.
    leader.changeSkillCount(1);
    openFor(leader);
    WindowSprite& window = *battle.skillCheckWindow;

    pressButton(*window.firstMenu);
    EXPECT_TRUE(battle.turn.attackActive);
    EXPECT_FALSE(window.firstMenu->isEnabled());
    EXPECT_FALSE(window.secondMenu->isEnabled());
    // Calls the handler directly, because the menus are disabled by now and a finger could not
    // press again. This second confirmation must change nothing.
    battle.enter_SkillUseCheck(window.firstMenu->getChildren().front());
    // One frame more than the blink, so that the step after it has run.
    frames(kBlinkFrames + 1);

    // The cut-in: the window closes, the curtain covers the field, the
    // skill's message and the member's voice come.
    EXPECT_FALSE(window.opened);
    EXPECT_NE(battle.getChildByTag(node_tag::kBlackOutCurtain), nullptr);
    EXPECT_TRUE(hasMessage(battle, "【発動】Blaze\nBurns all"));
    // The pending downloads are keyed by address, so the key is built from the same voice id that
    // the leader's record carried.
    EXPECT_NE(battle.sound->pendingDownloads->objectForKey(Sound::_voiceUrl(kVoiceId, 0)), nullptr);
    EXPECT_TRUE(battle.phase.pauseFlag);
    EXPECT_FALSE(leader.memberSkill->active) << "the skill waits for the cut-in's end";
    EXPECT_EQ(leader.skillCount, 1);

    // Counts the frames until the pause ends. The tolerance of 2 covers the extra frame above and
    // the rounding of times to frames.
    EXPECT_NEAR(framesUntil([&] { return !battle.phase.pauseFlag; }), kCutInFrames, 2) << "1.7 s later";
    EXPECT_FALSE(battle.turn.attackActive);
    EXPECT_TRUE(leader.memberSkill->active);
    EXPECT_EQ(leader.skillCount, 0) << "used once, though confirmed twice";
    EXPECT_TRUE(battle.results.memberSkillUsed());
    // The curtain outlasts the pause: the skill is already in use while it fades, so its removal
    // is checked some frames later.
    frames(20);
    EXPECT_EQ(battle.getChildByTag(node_tag::kBlackOutCurtain), nullptr) << "the curtain fades away";
}

}  // namespace
}  // namespace quest_test
