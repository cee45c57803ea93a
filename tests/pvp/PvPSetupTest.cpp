// Game mode 1 builds the player-versus-player battle: both sides from the
// friend party, placed in their columns, their gauges, the music, and the
// opening banner before the fight.
#include <cmath>

#include "combat/MyStates.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Scene.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "pvp/PvPBattle.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

using quest_test::hostMessages;

// The party is described with `add` before `startBattle`, which builds both sides from it. The
// tests then look at the battle's characters, gauges and child nodes, mostly without running a
// frame. Most checks run once for each side, with `ally` choosing the expected coordinates.
class PvPSetupTest : public PvPTest {};

// A sprite of the layer wearing `picture`, or null.
const engine::Sprite* childWearing(const engine::Node& layer, const std::string& picture) {
    // Sprites are matched by comparing texture pointers with the cached one. If the picture is not
    // in the cache the result is null, and the test on `texture` below keeps a sprite without a
    // texture from matching that null.
    const engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(picture);
    for (const engine::Node* child : layer.getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && texture && sprite->getTexture() == texture) return sprite;
    }
    return nullptr;
}

TEST_F(PvPSetupTest, GameModeOneRunsTheBattleWhichAsksTheHostToStopDispatching) {
    add(Member());
    PvPBattle& pvp = startBattle();
    EXPECT_EQ(pvp.getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(hostMessages("setDispatchFlag"), std::vector<std::string>{"false"});
    EXPECT_TRUE(pvp.isTouchEnabled());
    EXPECT_EQ(pvp.getTouchMode(), engine::Layer::TouchMode::OneByOne);
    EXPECT_EQ(pvp.battleState, PvPBattle::kOpening);

    // From here on `pvp` is not used, because the battle has ended; the static accessor is asked
    // instead.
    nativeEnd();
    EXPECT_EQ(PvPBattle::getSharedPvPBattle(), nullptr) << "the ended battle is no longer reachable";
}

TEST_F(PvPSetupTest, BothSidesMirrorTheFriendPartyInTheirColumns) {
    add(Member().card(11).attr(1).hp(1200).ap(800).rp(100));
    add(Member().card(12).attr(2).hp(1100).kind(1));  // the leader takes the middle column
    add(Member().card(13).attr(3).hp(1000));
    add(Member().card(14).attr(4).hp(900).kind(2));
    add(Member().card(15).attr(5).hp(800).kind(3));
    PvPBattle& pvp = startBattle();

    // Indexed by party position. The leader at index 1 takes column 2, and the others fill 0, 1, 3
    // and 4 in party order, so index 2 lands in column 1.
    const int expectedSlots[] = {0, 2, 1, 3, 4};
    for (bool ally : {true, false}) {
        SCOPED_TRACE(ally ? "ally" : "rival");
        ASSERT_EQ(pvp.side(ally).size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const PvPChara& character = *pvp.side(ally)[i];
            const int slot = expectedSlots[i];
            EXPECT_EQ(character.cardId, 11 + int(i));
            EXPECT_EQ(character.partyIndex, int(i));
            EXPECT_EQ(character.rivalSide, !ally);
            EXPECT_EQ(character.slot, slot);
            // Columns are 114 apart: slot 0 stands at x 92, slot 2 at 320 and slot 4 at 548. Both
            // sides share these x values and differ only in height.
            EXPECT_EQ(character.getPosition(), engine::Vec2(92 + 114.0f * slot, ally ? 85.5f : 593.5f));
            EXPECT_EQ(character.homePosition, character.getPosition());
            EXPECT_EQ(character.getIcon()->getPosition(), engine::Vec2(35 + 114.0f * slot, ally ? 0 : 749));
            const bool leader = i == 1;
            EXPECT_EQ(character.leader, leader);
            // A leader stands two above the other members of its side. The order of figures and
            // icons is reversed between the sides: the allies' icons lie over their figures, the
            // rivals' figures over their icons.
            EXPECT_EQ(character.getZOrder(), ally ? (leader ? 312 : 310) : (leader ? 316 : 314));
            EXPECT_EQ(character.getIcon()->getZOrder(), ally ? (leader ? 316 : 314) : (leader ? 312 : 310));
            // The order falls with the party index, so where labels overlap the earlier member's
            // is on top.
            EXPECT_EQ(character.getPowerLabel()->getZOrder(), 350 - int(i));
            ASSERT_NE(character.pvpMeter, nullptr) << "every real character shows its meter";
            EXPECT_EQ(character.pvpMeter->getParent(), character.getIcon());
        }
    }
    EXPECT_EQ(pvp.side(true)[0]->attackValue, 800);
    EXPECT_EQ(pvp.side(false)[0]->recoveryValue, 100);
}

TEST_F(PvPSetupTest, FixedSlotsEmptySlotsAndHiddenMembers) {
    add(Member().card(21).slot(4));            // a fixed slot
    add(Member().card(-1).hp(500));            // an empty slot: hidden, no hit points
    add(Member().card(23).hp(700));            // the next free column counts the ones before
    add(Member().card(24).hp(300).kind(4));  // not drawn, but counted
    add(Member().card(25).slot(9));            // a slot outside the five columns
    PvPBattle& pvp = startBattle();

    for (bool ally : {true, false}) {
        SCOPED_TRACE(ally ? "ally" : "rival");
        const auto& side = pvp.side(ally);
        ASSERT_EQ(side.size(), 5u);
        EXPECT_EQ(side[0]->slot, 4);
        EXPECT_EQ(side[1]->slot, 1) << "the empty slot is placed like any member";
        EXPECT_FALSE(side[1]->isVisible());
        EXPECT_FALSE(side[1]->getIcon()->isVisible());
        // The 500 given above is discarded for an empty slot, and the sums below leave it out too.
        EXPECT_EQ(side[1]->hp, 0);
        EXPECT_EQ(side[1]->pvpMeter, nullptr);
        // Column 2, which a leader takes in the test above, is passed over although this party has
        // no leader. The two members before this one use up the places for columns 0 and 1, even
        // though the first of them stands in column 4.
        EXPECT_EQ(side[2]->slot, 3);
        // The character is still reachable through `side`, so code that walks a side can meet
        // members without a parent.
        EXPECT_EQ(side[3]->getParent(), nullptr) << "kind 4 stays out of the scene";
        EXPECT_EQ(side[3]->getIcon()->getParent(), nullptr);
        EXPECT_EQ(side[4]->slot, 9);
        // Such a slot gets no column offset: figure and icon both stand 35 to the left of column
        // 0, at 57 instead of 92 and at 0 instead of 35.
        EXPECT_EQ(side[4]->getPosition(), engine::Vec2(57, ally ? 85.5f : 593.5f));
        EXPECT_EQ(side[4]->getIcon()->getPosition(), engine::Vec2(0, ally ? 0 : 749));
        // The first and last members keep the default of 1000. The member that is not drawn adds
        // its 300, the empty slot nothing.
        EXPECT_EQ(pvp.getNowHP(ally), 1000 + 700 + 300 + 1000);
        EXPECT_EQ(pvp.getMaxHP(ally), 3000);
    }
}

TEST_F(PvPSetupTest, GaugesBandsCloseButtonMusicAndVolumes) {
    add(Member().hp(1500));
    add(Member().hp(2500).kind(1));
    // Set before the battle exists, so the volume check below shows that a new battle takes over
    // the host's setting.
    nativeSetBGMVolume(0.25f);
    PvPBattle& pvp = startBattle();

    for (bool ally : {true, false}) {
        SCOPED_TRACE(ally ? "ally" : "rival");
        const MyStates& status = ally ? *pvp.allyStatus : *pvp.rivalStatus;
        // Each gauge holds the sum of its side, 1500 + 2500, not the points of one member.
        EXPECT_EQ(status.hp, 4000);
        EXPECT_EQ(status.hpMax, 4000);
        EXPECT_EQ(status.getBar()->getPosition(), engine::Vec2(0, ally ? 235 : 925));
        EXPECT_EQ(status.getBar()->getZOrder(), 301);
        EXPECT_EQ(status.getHpLabel()->getPosition(), engine::Vec2(640, ally ? 238 : 928));
        EXPECT_EQ(status.getHpLabel()->getString(), "HP 4000");
        EXPECT_EQ(status.getHpLabel()->getZOrder(), 315);
    }
    EXPECT_NE(pvp.background, nullptr);
    EXPECT_EQ(pvp.background->getParent(), &pvp);
    EXPECT_EQ(pvp.background->graphicId, 2001);
    EXPECT_EQ(pvp.sound->getCurrentBgm(), 3004);
    EXPECT_EQ(pvp.sound->getBGMVolume(), 0.25f);
    // Exactly one track may have started; the assertion also protects the access to the first
    // entry.
    ASSERT_EQ(played().music.size(), 1u);
    EXPECT_NE(played().music[0].find("bgm3004"), std::string::npos);

    // The dark bands behind the gauges and the close button.
    int bands = 0;
    const engine::Texture2D* black = engine::TextureCache::shared().textureForKey("black1x1.png");
    for (const engine::Node* child : pvp.getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        // The bands are found by texture and order together, since other sprites could wear the
        // same black picture. Order 299 puts them just under the gauge bars at 301.
        if (!sprite || sprite->getTexture() != black || sprite->getZOrder() != 299) continue;
        ++bands;
        EXPECT_EQ(sprite->getScaleX(), 640);
        // The band at height 0 is scaled to 114 and the other to 35.
        EXPECT_EQ(sprite->getScaleY(), sprite->getPositionY() == 0 ? 114 : 35);
    }
    EXPECT_EQ(bands, 2);
}

TEST_F(PvPSetupTest, AttackIntervalFollowsTheAttackValue) {
    struct Case {
        int attack;
        float interval;
    };
    // The divisor of 0.7 grows by 0.05 per 1000 attack up to 3000, where it is 1, then by 0.03 per
    // 1000 up to 8000. 5000 gives 1 + 2 * 0.03 = 1.06 and 8000 gives 1.15, and 20000 shows that it
    // stops there. More attack therefore means a shorter interval.
    for (Case c : {Case{0, 0.7f / 0.85f}, Case{1000, 0.7f / 0.9f}, Case{3000, 0.7f}, Case{5000, 0.7f / 1.06f},
                   Case{8000, 0.7f / 1.15f}, Case{20000, 0.7f / 1.15f}}) {
        CharaSprite* character = CharaSprite::create();
        // The attack value is the one thing set, and no battle is started: the function is static
        // and works from the character alone.
        character->attackValue = c.attack;
        EXPECT_FLOAT_EQ(PvPBattle::getLaunchTime(*character), c.interval) << "ap " << c.attack;
    }
}

TEST_F(PvPSetupTest, TheOpeningBannerMeetsInTheMiddleAndLeavesBeforeTheFight) {
    add(Member());
    PvPBattle& pvp = startBattle();
    frames(1);
    const engine::Sprite* battleWord = childWearing(pvp, "battle.png");
    const engine::Sprite* startWord = childWearing(pvp, "start.png");
    ASSERT_NE(battleWord, nullptr);
    ASSERT_NE(startWord, nullptr);
    EXPECT_EQ(battleWord->getZOrder(), 500);
    EXPECT_EQ(battleWord->getScale(), 1.5f);

    // With the first frame this makes 21, or 0.35 s, by which time both words have reached the
    // same point.
    frames(20);
    EXPECT_EQ(battleWord->getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(startWord->getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(battleWord->getOpacity(), 255);

    // Now 111 frames, or 1.85 s, have run. The words are looked up again by picture, because the
    // earlier pointers may no longer be valid once the sprites have left.
    frames(90);
    EXPECT_EQ(childWearing(pvp, "battle.png"), nullptr) << "gone 1.7 s after it came";
    EXPECT_EQ(childWearing(pvp, "start.png"), nullptr);
    // Starts at the 1 + 20 + 90 frames already run, so that the count covers the whole opening.
    // The bound of 200 ends the loop if the fight never starts.
    int opening = 111;
    for (; pvp.battleState == PvPBattle::kOpening && opening < 200; ++opening) frames(1);
    EXPECT_EQ(opening, kOpeningFrames) << "the fight starts 2 s after the opening";
}

}  // namespace
}  // namespace pvp_test
