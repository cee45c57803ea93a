// The party after set-up: members by kind, their places, and the start hit points.
#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "engine/base/Array.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

// Checks how the queued member records become the party of a battle. Members are added before
// startBattle, which sorts them by kind into shown and hidden members, gives each shown one a
// place, and adds up the hit points for the gauge. The leader also supplies the area element and
// the missile power. Later tests cover empty slots, the ids taken from a full record, and how a
// start value given by the host is held within the party's total.
class SetupPartyTest : public QuestTest {
protected:
    // The index counts kept members in the order they were added; a supporting member takes no
    // index.
    CharaSprite* member(QuestBattle& battle, size_t i) { return battle.partyMembers->at<CharaSprite>(i); }
};

// Kind 4 marks the supporting member, here card 102. The total is 1000 + 600 + 400 = 2000, without
// its 800.
TEST_F(SetupPartyTest, ASupportingMemberIsNeitherShownNorCountedNorKeptInTheParty) {
    addFriend(101, 1, 1000, 500, 30, 1);
    addFriend(102, 2, 800, 300, 20, 4);
    addFriend(103, 3, 600, 200, 10, 3);
    addFriend(104, 4, 400, 100, 5, 0);
    QuestBattle& battle = startBattle();
    frames(1);

    ASSERT_EQ(battle.partyMembers->count(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(member(battle, i)->type, 4);
    ASSERT_EQ(battle.hiddenMembers->count(), 1u);
    auto* support = battle.hiddenMembers->at<CharaSprite>(0);
    EXPECT_EQ(support->cardId, 102);
    // Without a parent nothing is drawn, and this holds for the icon and the power label too,
    // because those are attached separately from the body.
    EXPECT_EQ(support->getParent(), nullptr);
    EXPECT_EQ(support->getIcon()->getParent(), nullptr);
    EXPECT_EQ(support->getPowerLabel()->getParent(), nullptr);

    EXPECT_EQ(battle.partyHpTotal, 2000);
    EXPECT_EQ(battle.playerStatus->hpMax, 2000);
    EXPECT_EQ(battle.playerStatus->hp, 2000);
    EXPECT_EQ(battle.playerStatus->getHpLabel()->getString(), "HP 2000");
}

struct PlacementCase {
    int kind;
    int positionNumber;  // where the member stands
    int bodyZ;
    // The height on the screen after scaling, not that of the image.
    float iconHeight;
    int iconZ;
    float bodyScale;
};

// Small members count up from position 1 and large ones from position 5, each in the order added,
// so the second small member gets position 2 although it was added last. Kinds 2 and 3 share one
// counter.
TEST_F(SetupPartyTest, MembersArePlacedByKind) {
    addFriend(101, 1, 100, 100, 10, 0);  // small members take positions 1, 2, ...
    addFriend(102, 2, 100, 100, 10, 1);  // the leader position 0
    addFriend(103, 3, 100, 100, 10, 2);  // large members positions 5 and 6
    addFriend(104, 4, 100, 100, 10, 3);
    addFriend(105, 5, 100, 100, 10, 0);
    QuestBattle& battle = startBattle();

    // Small members are drawn at 0.7 of the size of the others: a body scale of 0.9 * 0.7 = 0.63
    // and an icon height of 110 * 0.7 = 77. Each icon lies 4 above its body.
    const PlacementCase expected[] = {
        {0, 1, 310, 77, 314, 0.9f * 0.7f}, {1, 0, 312, 110, 316, 0.9f}, {2, 5, 311, 110, 315, 0.9f},
        {3, 6, 311, 110, 315, 0.9f},       {0, 2, 310, 77, 314, 0.9f * 0.7f},
    };
    ASSERT_EQ(battle.partyMembers->count(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        CharaSprite* chara = member(battle, i);
        const PlacementCase& want = expected[i];
        EXPECT_EQ(chara->type, want.kind);
        EXPECT_EQ(chara->getPosition(), CharaSprite::PositionAtNumber(want.positionNumber));
        EXPECT_EQ(chara->homePosition, chara->getPosition());
        EXPECT_EQ(chara->getZOrder(), want.bodyZ);
        EXPECT_FLOAT_EQ(chara->getScaleX(), want.bodyScale);
        engine::Sprite* icon = chara->getIcon();
        // The icon hangs on the battle and not on the body, so moving the body leaves it in place.
        EXPECT_EQ(icon->getParent(), &battle);
        EXPECT_EQ(icon->getPosition(), CharaSprite::PositionAtNumber_icon(want.positionNumber));
        EXPECT_FLOAT_EQ(icon->getScaleY() * icon->getContentSize().height, want.iconHeight);
        EXPECT_EQ(icon->getZOrder(), want.iconZ);
        // The depth falls with the index, so where labels overlap, an earlier member's label
        // covers a later one's.
        EXPECT_EQ(chara->getPowerLabel()->getZOrder(), 350 - static_cast<int>(i));
        EXPECT_EQ(chara->getSubPowerLabel()->getZOrder(), 350 - static_cast<int>(i));
    }
}

TEST_F(SetupPartyTest, TheLeaderGivesTheAreaElementAndTheMissilePower) {
    addFriend(101, 3, 100, 255, 10, 1);
    QuestBattle& battle = startBattle();
    ASSERT_NE(battle.leader, nullptr);
    EXPECT_TRUE(battle.leader->leader);
    EXPECT_EQ(battle.leader->cardId, 101);
    EXPECT_EQ(battle.areaElement, 3);
    // A tenth of the leader's attack with the fraction dropped: 255 gives 25.
    EXPECT_EQ(battle.tuning.balkanPower, 25);
}

// A tenth of 5 would drop to 0, so the power is raised to at least 1.
TEST_F(SetupPartyTest, AWeakLeaderStillFiresMissilesOfPowerOne) {
    addFriend(101, 3, 100, 5, 10, 1);
    EXPECT_EQ(startBattle().tuning.balkanPower, 1);
}

// Card id -1 marks the slot as empty. It still counts as a party member and keeps its index, so a
// loop over the party has to expect it; only its hit points, 900 in the record, are dropped.
TEST_F(SetupPartyTest, AnEmptySlotIsAHiddenPlaceholder) {
    addFriend(101, 1, 300, 100, 10, 1);
    addFriend(-1, 2, 900, 100, 10, 0);
    QuestBattle& battle = startBattle();
    ASSERT_EQ(battle.partyMembers->count(), 2u);
    CharaSprite* empty = member(battle, 1);
    EXPECT_EQ(empty->cardId, -1);
    EXPECT_EQ(empty->pId, -1);
    EXPECT_EQ(empty->hpMax, 0);
    EXPECT_EQ(empty->partyIndex, 1);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_FALSE(empty->getIcon()->isVisible());
    // Hidden but still attached, unlike a supporting member, which has no parent.
    EXPECT_EQ(empty->getParent(), &battle);
    EXPECT_EQ(battle.partyHpTotal, 300) << "an empty slot adds no hit points";
}

TEST_F(SetupPartyTest, MemberRecordsKeepTheirIds) {
    // The fields go by position: card id, element, hit points, attack, recovery and kind come
    // first; user id, pId, the awakening list as JSON and the voice id close the record.
    nativeAddMFriendParty({"101", "2", "100", "80", "12", "1", "", "", "77", "88", "[{\"id\":\"5\"}]", "9"});
    QuestBattle& battle = startBattle();
    CharaSprite* chara = member(battle, 0);
    EXPECT_EQ(chara->element, 2);
    EXPECT_EQ(chara->subElement, 0);
    EXPECT_EQ(chara->attackValue, 80);
    EXPECT_EQ(chara->recoveryValue, 12);
    EXPECT_EQ(chara->userId, 77);
    EXPECT_EQ(chara->pId, 88);
    EXPECT_EQ(chara->voiceId, 9);
    // Leaves the test when there is no list, since the next line dereferences it.
    ASSERT_TRUE(chara->awakeningRecords);
    EXPECT_EQ(chara->awakeningRecords->count(), 1u);
}

struct StartHpCase {
    int startHp;
    float expected;
};

class SetupStartHpTest : public SetupPartyTest, public ::testing::WithParamInterface<StartHpCase> {};

// The two members make a maximum of 700 + 300 = 1000. The start value has to be set before
// startBattle, which applies it.
TEST_P(SetupStartHpTest, StartHitPointsAreHeldWithinTheMaximum) {
    addFriend(101, 1, 700, 100, 10, 1);
    addFriend(102, 2, 300, 100, 10, 0);
    nativeSetStartHP(GetParam().startHp);
    QuestBattle& battle = startBattle();
    frames(1);
    EXPECT_EQ(battle.playerStatus->hpMax, 1000);
    EXPECT_EQ(battle.playerStatus->hp, GetParam().expected);
}

// Only -1 stands for a value that was not given. Any other negative number, such as -5, is taken
// as a real value and raised to 0.
INSTANTIATE_TEST_SUITE_P(StartHp, SetupStartHpTest,
                         ::testing::Values(StartHpCase{-1, 1000},  // not given: full
                                           StartHpCase{250, 250}, StartHpCase{1000, 1000},
                                           StartHpCase{5000, 1000},  // above the maximum
                                           StartHpCase{-5, 0}, StartHpCase{0, 0}));

}  // namespace
}  // namespace quest_test
