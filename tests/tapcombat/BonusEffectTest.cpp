// The bonus items as a table: each id is put on a field of five small enemy
// balls and tapped with a real touch; the item bursts, its message is queued,
// its icon shows for the items that last, and its effect is seen on the
// party, the skill modifier store or the field.
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BonusFixture.h"
#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/StatusDisplayTags.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BonusState.h"
#include "tapcombat/ShieldSprites.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

// One parameterized test runs every row of kCases: it applies the row's preparation, lowers the
// party's hit points, places five balls and the item, and taps the item. It checks what all items
// share, then hands a Tapped record to the row's own check. The record mixes values saved before
// the tap with the live battle, so a check can compare the two. A new item needs a new row and,
// where its effect differs, its own check.
constexpr float kStartRatio = 0.1f;
// The field's element differs from the leader's, so the fever's change of element can be seen.
constexpr int kFieldElement = 2;
constexpr int kLeaderElement = 1;
// The column of the skill store's counter rates that the counter up item writes to.
constexpr int kBonusColumn = 4;

// What the test sees around the tap.
struct Tapped {
    QuestBattle& battle;
    float hpBefore;
    // These references keep the balls alive, so a check can still read the ones that a field clear
    // removed.
    std::vector<engine::RefPtr<BallSprite>> field;  // the five small balls placed before the tap
    size_t messagesBefore;
    // Worked out after the tap from a sound log that was emptied just before it, so setup sounds
    // don't count.
    bool healSoundPlayed;
};

struct EffectCase {
    const char* name;
    int id;
    const char* message;  // null: no message
    bool icon;
    // May be null. It runs before the hit points are lowered and before any ball is placed.
    std::function<void(QuestBattle&)> prepare;
    std::function<void(const Tapped&)> check;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

float hp(const QuestBattle& b) { return b.playerStatus->hp; }

void healedBy(const Tapped& t, int amount) {
    EXPECT_FLOAT_EQ(hp(t.battle), t.hpBefore + static_cast<float>(amount));
    auto* number = dynamic_cast<engine::Label*>(t.battle.getChildByTag(status_tag::kPartyNumber));
    // A failed ASSERT returns from this helper only: the sound check below is skipped, but the
    // calling test goes on.
    ASSERT_NE(number, nullptr) << "the healed amount floats up";
    EXPECT_EQ(number->getString(), "+" + std::to_string(amount));
    EXPECT_TRUE(t.healSoundPlayed);
}

// Holds for the items that leave the small balls alone; fever changes their element and the field
// clear removes them.
void fieldUntouched(const Tapped& t) {
    for (const engine::RefPtr<BallSprite>& ball : t.field) {
        EXPECT_FALSE(ball->hit);
        EXPECT_EQ(ball->ballElement, kFieldElement);
        EXPECT_TRUE(t.battle.tapCombat.balls().containsObject(ball.get()));
    }
}

// The shared negative check: no healing, no heal sound and no change to the five balls. Each row
// adds the one effect that it does expect.
void onlyItsOwnEffect(const Tapped& t) {
    EXPECT_FLOAT_EQ(hp(t.battle), t.hpBefore);
    EXPECT_FALSE(t.healSoundPlayed);
    fieldUntouched(t);
}

// Lowers the recovery from 30 to 10 to test the smallest heal at its floor: it must still restore
// 1.
void healPowerOf10(QuestBattle& b) { static_cast<CharaSprite*>(b.partyMembers->objectAtIndex(0))->recoveryValue = 10; }

// With a heal power of 30, ids 2, 3 and 4 restore one, two and three times the power: 30, 60 and
// 90.
const EffectCase kCases[] = {
    // Heal power 30 (the member's recovery of 30, no combo).
    {"Heal1", 1, nullptr, false, nullptr, [](const Tapped& t) { healedBy(t, 1); }},
    {"Heal1AtLeastOne", 1, nullptr, false, healPowerOf10, [](const Tapped& t) { healedBy(t, 1); }},
    {"Heal2", 2, nullptr, false, nullptr, [](const Tapped& t) { healedBy(t, 30); }},
    {"Heal3", 3, nullptr, false, nullptr, [](const Tapped& t) { healedBy(t, 60); }},
    {"Heal4", 4, nullptr, false, nullptr, [](const Tapped& t) { healedBy(t, 90); }},
    {"OneUp", 5, "1UP獲得!\nこのターン中1回だけ負けても復活！", true, nullptr,
     [](const Tapped& t) {
         EXPECT_TRUE(t.battle.turn.oneUp);
         onlyItsOwnEffect(t);
     }},
    {"Shield", 6, "シールド発生！\nボスのレーザー以外の攻撃無効化！", true, nullptr,
     [](const Tapped& t) {
         // The timer is still at its full 10 because the tap's last frame grants the item without
         // counting it down. Another frame before this check would make it fail.
         EXPECT_FLOAT_EQ(t.battle.bonus.shieldTimer, 10);
         for (int element = 1; element <= 5; ++element)
             for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(t.battle.shieldUp(element, lane)) << element << lane;
         EXPECT_TRUE(t.battle.shields->isVisible()) << "the lane display shows";
         EXPECT_TRUE(t.battle.shields->laneFlags[1][3]);
         onlyItsOwnEffect(t);
     }},
    {"Fever", 7, "フィーバータイム！ザコの色変更！", true, nullptr,
     [](const Tapped& t) {
         EXPECT_FLOAT_EQ(t.battle.bonus.feverTimer, 10);
         for (const engine::RefPtr<BallSprite>& ball : t.field) {
             EXPECT_EQ(ball->ballElement, kLeaderElement) << "the balls in flight take the leader's element";
             EXPECT_FALSE(ball->hit);
         }
         // The launch asks for element 4, so getting the leader's element 1 shows that fever
         // overrides the request.
         EXPECT_EQ(t.battle.ballLauncher.EnemyBallLaunch(3, 1, 0.5f, 1, nullptr, 0, 4, 0, 0, 0, 20)->ballElement,
                   kLeaderElement)
             << "and so does a ball launched afterwards";
     }},
    {"CounterUp", 8, "カウンターアップ！\nこのターンの光速カウンター倍率3倍！", true, nullptr,
     [](const Tapped& t) {
         EXPECT_FLOAT_EQ(t.battle.skillStore.counterRate[kBonusColumn], 3);
         onlyItsOwnEffect(t);
     }},
    // Chain size 3: three of the five balls complete a chain, the other two go.
    {"FieldClear", 9, "アイテムゲット！ザコを全消し！", false, nullptr,
     [](const Tapped& t) {
         for (const engine::RefPtr<BallSprite>& ball : t.field) {
             EXPECT_TRUE(ball->hit);
             EXPECT_FALSE(t.battle.tapCombat.balls().containsObject(ball.get()));
             EXPECT_EQ(ball->getParent(), nullptr);
         }
         int chained = 0;
         for (const engine::RefPtr<BallSprite>& ball : t.field) chained += ball->chained;
         EXPECT_EQ(chained, 3);
         EXPECT_EQ(t.battle.getChargeAttrCount(kFieldElement), 1) << "one chain of the balls' element";
         EXPECT_TRUE(t.battle.tapCombat.chainRun().slowActive);
         // Three of the five balls went into the chain; the two left over must not stay behind as
         // an unfinished tap group.
         EXPECT_EQ(t.battle.tapCombat.tapGroups().count(), 0u);
     }},
    {"AutoVulcan", 10, "オートバルカン発動！\nボスに向けて自動でバルカン発射！", true, nullptr,
     [](const Tapped& t) {
         EXPECT_FLOAT_EQ(t.battle.bonus.autoBalkanTimer, 10);
         EXPECT_FLOAT_EQ(t.battle.bonus.autoBalkanClock, 0);
         onlyItsOwnEffect(t);
     }},
    {"NoEffect", 11, nullptr, false, nullptr,
     [](const Tapped& t) {
         // Compared with the count before the tap, since the queue may already hold other
         // messages.
         EXPECT_EQ(t.battle.messageQueue->count(), t.messagesBefore);
         EXPECT_FALSE(t.battle.turn.oneUp);
         EXPECT_FALSE(t.battle.shields->isVisible());
         onlyItsOwnEffect(t);
     }},
};

class BonusEffectTest : public BonusTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(BonusEffectTest, ATappedItemBurstsAndGrantsItsEffect) {
    const EffectCase& c = GetParam();
    QuestBattle& b = startWithBonus();
    if (c.prepare) c.prepare(b);
    // A tenth of the maximum leaves room for the heals, which could otherwise be cut off at full
    // hit points.
    setHitPointRatio(kStartRatio);
    std::vector<engine::RefPtr<BallSprite>> field;
    // The balls stand at x 120 to 520 and y 820, 260 points above the item, so the touch on the
    // item meets none of them.
    for (int i = 0; i < 5; ++i) field.emplace_back(placeBall(kFieldElement, 120 + 100 * static_cast<float>(i), 820));
    BallSprite* item = placeItem(c.id, 320, 560);
    engine::RefPtr<BallSprite> held = item;
    const float hpBefore = hp(b);
    const size_t messagesBefore = b.messageQueue->count();
    clearAudio();

    tapItem(item);
    EXPECT_TRUE(item->hit);
    EXPECT_EQ(item->getParent(), nullptr) << "the item bursts";
    EXPECT_FALSE(b.tapCombat.balls().containsObject(item));
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "the tap went with it";
    // This holds for lasting items too: once the ball is gone, the icon takes over refusing
    // further drops.
    EXPECT_FALSE(b.bonus.bonusOnField);
    if (c.message) {
        EXPECT_TRUE(messageQueued(c.message));
    }

    auto* icon = dynamic_cast<engine::Sprite*>(b.getChildByTag(bonus_item::kIconTag));
    if (c.icon) {
        ASSERT_NE(icon, nullptr);
        char name[16];
        // The id is padded to three digits, so id 6 gives 501006.png, which fits the buffer with
        // its terminator.
        std::snprintf(name, sizeof name, "501%03d.png", c.id);
        EXPECT_EQ(icon->getTexture(), engine::TextureCache::shared().addImage(name));
        EXPECT_EQ(icon->getPosition(), engine::Vec2(590, 285));
        EXPECT_EQ(icon->getZOrder(), 400);
    } else {
        EXPECT_EQ(icon, nullptr);
    }
    c.check(Tapped{b, hpBefore, field, messagesBefore, effectPlayed("se_tsukikagebon_magical01.ogg")});
}

// GoogleTest builds the test names from these strings, so each must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Items, BonusEffectTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapcombat_test
