// The characters' own attacks through real frames: whom they aim at, how
// often they fire, and what a hit does.
#include <cmath>
#include <numbers>
#include <algorithm>
#include <vector>

#include "combat/MyStates.h"
#include "engine/core/TextureCache.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/SharedEffects.h"
#include "pvp/PvPBattle.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

// Far more life than any test takes away.
constexpr int kEndless = 1000000;

class PvPAttackTest : public PvPTest {
protected:
    // Runs frames until an ally fires; the first ally shot, or null after `limit` frames.
    const PvPShot* firstAllyShot(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            for (const PvPShot& shot : battle->shots)
                if (shot.ball->playerBall && !shot.ball->balkanShot) return &shot;
        }
        return nullptr;
    }
    // Runs `count` frames; the ally side's ordinary shots seen meanwhile that
    // satisfy `pick`. They are kept alive, so no later shot can take the
    // address of one that ended.
    template <class Pick>
    std::vector<engine::RefPtr<BallSprite>> allyShotsIn(int count, Pick pick) {
        std::vector<engine::RefPtr<BallSprite>> seen;
        for (int i = 0; i < count; ++i) {
            frames(1);
            for (const PvPShot& shot : battle->shots) {
                if (!shot.ball->playerBall || shot.ball->balkanShot || !pick(shot)) continue;
                if (std::find(seen.begin(), seen.end(), shot.ball.get()) == seen.end()) seen.push_back(shot.ball);
            }
        }
        return seen;
    }
    std::vector<engine::RefPtr<BallSprite>> allyShotsIn(int count) {
        return allyShotsIn(count, [](const PvPShot&) { return true; });
    }
    PvPChara& rivalInSlot(int slot) { return *battle->_charaArrayIndex(false, slot); }
};

struct TargetCase {
    const char* name;
    int attackerSlot;
    std::vector<int> deadRivalSlots;
    int targetSlot;
};

class PvPTargetTest : public PvPAttackTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PvPTargetTest, AShotFliesAtTheNearestLivingRival) {
    const TargetCase& c = GetParam();
    // Slots 0, 1, 3 and 4 by order, the leader in 2. Only the attacker is
    // quick: the first ally shot is its own.
    for (int slot : {0, 1, 2, 3, 4})
        add(Member().hp(kEndless).ap(slot == c.attackerSlot ? 20000 : 0).kind(slot == 2 ? 1 : 0));
    startBattle();
    runOpening();
    for (int slot : c.deadRivalSlots) rivalInSlot(slot).hp = 0;

    const PvPShot* shot = firstAllyShot();
    ASSERT_NE(shot, nullptr);
    const PvPChara& attacker = *battle->_charaArrayIndex(true, c.attackerSlot);
    const PvPChara& target = rivalInSlot(c.targetSlot);
    EXPECT_EQ(shot->target.get(), &target);
    EXPECT_EQ(shot->power, 20000);
    EXPECT_EQ(shot->ball->getParent(), battle);
    EXPECT_EQ(shot->ball->getZOrder(), 200);
    // It left the attacker this frame, flying at the target at 1000 points a second.
    engine::Vec2 toTarget = target.getPosition() - attacker.getPosition();
    engine::Vec2 velocity = shot->ball->velocity;
    EXPECT_NEAR(velocity.length(), 1000, 0.5);
    EXPECT_NEAR(velocity.x * toTarget.y - velocity.y * toTarget.x, 0, toTarget.length() * 1000 * 1e-4);
    EXPECT_GT(velocity.y, 0) << "ally shots fly up";
    EXPECT_NEAR(shot->ball->getPosition().distance(attacker.getPosition()), 1000 * kStep, 0.5);
    // Turned along its flight: the picture's top points the way it goes.
    const double degrees = std::atan2(velocity.y, velocity.x) / std::numbers::pi * 180;
    EXPECT_NEAR(std::remainder(shot->ball->getRotation() - (-degrees - 90), 360), 0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PvPTargetTest,
    ::testing::Values(TargetCase{"Opposite", 4, {}, 4},
                      TargetCase{"PastTwoFallen", 0, {0, 1}, 2},
                      TargetCase{"LowerSlotAtEqualDistance", 2, {2}, 1},
                      TargetCase{"UpperSlotWhenTheLowerFell", 2, {2, 1}, 3},
                      TargetCase{"FourColumnsAway", 0, {0, 1, 2, 3}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntervalCase {
    int attack;
    int shotsInTenSeconds;
};

class PvPIntervalTest : public PvPAttackTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(PvPIntervalTest, FiringIntervalsFollowTheAttackValue) {
    add(Member().hp(kEndless).ap(GetParam().attack).kind(1));
    startBattle();
    runOpening();
    EXPECT_EQ(allyShotsIn(600).size(), size_t(GetParam().shotsInTenSeconds));
}

// Every 0.7 / 0.9 s, 0.7 s and 0.7 / 1.15 s.
INSTANTIATE_TEST_SUITE_P(Attacks, PvPIntervalTest,
                         ::testing::Values(IntervalCase{1000, 12}, IntervalCase{3000, 14}, IntervalCase{8000, 16}),
                         [](const auto& info) { return "Attack" + std::to_string(info.param.attack); });

TEST_F(PvPAttackTest, TheFallenKeepFiringAndNoTargetInReachMeansNoShot) {
    add(Member().hp(kEndless).kind(1));           // slot 2
    add(Member().hp(kEndless).slot(10));          // five columns away from everyone else
    startBattle();
    runOpening();
    PvPChara& fallenLeader = *battle->side(true)[0];
    PvPChara& farAlly = *battle->side(true)[1];
    fallenLeader.hp = 0;
    battle->side(false)[1]->hp = 0;  // the far ally's only rival in reach

    const PvPChara* rivalLeader = battle->side(false)[0].get();
    auto fromLeader = allyShotsIn(180, [&](const PvPShot& shot) {
        EXPECT_LE(farAlly.attackTimer, farAlly.attackInterval) << "its timer still drops by its interval";
        return shot.target == rivalLeader;
    });
    auto fromFar = allyShotsIn(60, [&](const PvPShot& shot) { return shot.target != rivalLeader; });
    EXPECT_GE(fromLeader.size(), 3u) << "a character without hit points keeps firing";
    EXPECT_TRUE(fromFar.empty());
}

TEST_F(PvPAttackTest, AHitTakesAttackLessRecoveryShakesExplodesAndShowsTheDamage) {
    add(Member().attr(3).hp(kEndless).ap(1000).rp(300).kind(1));
    startBattle();
    runOpening();
    clearPlayed();
    PvPChara& ally = *battle->side(true)[0];
    PvPChara& rival = *battle->side(false)[0];
    for (int i = 0; i < 120 && rival.hp == rival.hpMax; ++i) frames(1);

    EXPECT_EQ(rival.hpMax - rival.hp, 700);
    EXPECT_EQ(ally.hpMax - ally.hp, 700) << "the mirror hits back in the same frame";
    EXPECT_EQ(rival.hitCount, 1);
    EXPECT_EQ(battle->rivalStatus->hp, kEndless - 700);
    EXPECT_EQ(battle->allyStatus->getHpLabel()->getString(), "HP999300");
    EXPECT_NE(rival.getActionByTag(battle_effects::kShakeActionTag), nullptr);
    EXPECT_NE(battle->getActionByTag(battle_effects::kShakeActionTag), nullptr) << "an ally hit shakes the layer";
    EXPECT_TRUE(battle->shots.empty()) << "both shots ended on their targets";
    // The single explosion and the damage number, in the target's colour, on the layer.
    const engine::Texture2D* flash = engine::TextureCache::shared().textureForKey("baku.png");
    int flashes = 0, labels = 0;
    for (const engine::Node* child : battle->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->getTexture() == flash) ++flashes;
        if (auto* label = dynamic_cast<const OutlinedLabel*>(child); label && label->getString() == " 700 ") {
            ++labels;
            EXPECT_EQ(label->getColor(), BallSprite::getElementColor(3));
        }
    }
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(labels, 2);
    int bangs = 0;
    for (const std::string& effect : played().effects) bangs += effect.find("tm2_bom001") != std::string::npos;
    EXPECT_EQ(bangs, 1) << "effect 32, at most once a frame";
}

TEST_F(PvPAttackTest, EveryHitTakesAtLeastFifty) {
    add(Member().hp(kEndless).ap(100).rp(2000).kind(1));
    startBattle();
    runOpening();
    PvPChara& rival = *battle->side(false)[0];
    for (int i = 0; i < 120 && rival.hp == rival.hpMax; ++i) frames(1);
    EXPECT_EQ(rival.hpMax - rival.hp, 50);
}

}  // namespace
}  // namespace pvp_test
