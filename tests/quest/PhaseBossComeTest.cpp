// The boss arrival: its scene step by step, its music, and the stage banner
// that shows instead when the party disables it.
#include "combat/EnemyStates.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

constexpr int kBossPartyId = 20;

class PhaseBossComeTest : public PhaseTest {
protected:
    // Starts the battle without running it to a fixed point, because the two tests wait for
    // different schedules. `partyExtra` joins the party record and has to begin with a comma.
    QuestBattle& startBossStage(const std::string& partyExtra = "") {
        addFriend(101, 1, 1000, 100, 30, 1);
        // A "bgm_id" of 0 leaves the music to the boss arrival.
        addEnemy(kBossEnemy, 5000, ",\"bgm_id\":0");
        addParty(kBossPartyId, {kBossEnemy, 0, 0}, ",\"bullet_ap\":20" + partyExtra);
        addStage({kBossPartyId});
        return startBattle();
    }
};

TEST_F(PhaseBossComeTest, TheBossArrivesStepByStepAndTheTurnStartsAfterFourSeconds) {
    QuestBattle& battle = startBossStage();
    // The schedule is switched on when the arrival begins, so the frames counted below start from
    // here.
    ASSERT_GT(framesUntil([&] { return battle.phase.bossComeSchedule.on; }), 0);
    HudNodes& hud = battle.hud;
    EnemyStates& boss = *enemiesOf(battle).at(0);
    EXPECT_TRUE(battle.phase.bigBoss);
    EXPECT_TRUE(hud.bossCover->isVisible());
    EXPECT_TRUE(hud.bossWarning->isVisible());
    // The cache hands out one texture per file, so comparing pointers shows which picture is worn.
    // The boss is 102003, but without a download it gets the name picture of 101000.
    EXPECT_EQ(hud.bossName->getTexture(), engine::TextureCache::shared().addImage("bossname_101000.png"))
        << "no downloaded name picture: the default one";
    EXPECT_EQ(hud.bossName->getPosition(), hud.bossWarning->getPosition() - engine::Vec2(0, 125));
    EXPECT_TRUE(battle.background->bossAreaShown);
    EXPECT_EQ(boss.getOpacity(), 0) << "the boss stays hidden until the warnings are done";

    // Each step waits for its time after the step before (60 frames a second).
    int elapsed = framesUntil([&] { return hud.bossWarning3->getScaleY() < 1; });
    EXPECT_NEAR(elapsed, 61, 1) << "\"ahu\" opens from a flat line after 1.0 s";
    EXPECT_GT(hud.bossCover->getOpacity(), 250) << "the cover faded in over 1 s";
    EXPECT_EQ(hud.bossWarning->getOpacity(), 255);
    EXPECT_EQ(hud.bossWarning3->getOpacity(), 255);
    // `elapsed` adds up the waits, so each check is against the time since the arrival began. A
    // step takes its wait plus a frame or so: 0.4 s is 24 frames, counted as 25. The tolerance
    // grows by one with each step because the rounding adds up.
    elapsed += framesUntil([&] { return hud.bossName->getOpacity() > 0; });
    EXPECT_NEAR(elapsed, 61 + 25, 2) << "the boss name after 0.4 s more";
    elapsed += framesUntil([&] { return hud.bossWarning2->getScaleY() < 1; });
    EXPECT_NEAR(elapsed, 61 + 25 + 37, 3) << "\"is\" after 0.6 s more";
    // The boss area is already visible here, while the boss itself is still hidden.
    EXPECT_TRUE(battle.background->scrollLayers[BackGround::kBossLayer]->isVisible()) << "the boss area";
    elapsed += framesUntil([&] { return boss.getOpacity() > 0; });
    EXPECT_NEAR(elapsed, 61 + 25 + 37 + 62, 4) << "the boss fades in after 1.0 s more";
    elapsed += framesUntil([&] { return battle.phase.turnStartSchedule.on; });
    // The sum is 248 frames, a little over 4 s.
    EXPECT_NEAR(elapsed, 61 + 25 + 37 + 62 + 63, 5) << "the turn starts after 1.0 s more";

    EXPECT_EQ(boss.getOpacity(), 255);
    // The cover and all four pictures must be gone by the time the turn starts, or they would lie
    // over the battle.
    EXPECT_FALSE(hud.bossCover->isVisible());
    for (engine::Sprite* picture : {hud.bossWarning, hud.bossWarning2, hud.bossWarning3, hud.bossName})
        EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(battle.sound->getCurrentBgm(), 3002) << "the big boss music";
    EXPECT_FALSE(battle.phase.bossComeSchedule.on);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
}

TEST_F(PhaseBossComeTest, WithTheBossArrivalDisabledTheStageBannerShows) {
    // The same boss and stage as above; only this party member differs, so any change in behaviour
    // comes from it.
    QuestBattle& battle = startBossStage(",\"disable_bosscome\":1");
    // Waits for the turn start, because the arrival schedule this stage skips would never come on.
    ASSERT_GT(framesUntil([&] { return battle.phase.turnStartSchedule.on; }), 0);
    EXPECT_TRUE(battle.stage.bossComeDisabled);
    // The flag follows the arrival scene and not the enemy's type: it stays false although the
    // enemy is the same boss.
    EXPECT_FALSE(battle.phase.bigBoss);
    EXPECT_TRUE(battle.hud.battleBanner->isVisible());
    EXPECT_TRUE(battle.hud.bannerLabel->isVisible());
    EXPECT_FALSE(battle.hud.bossCover->isVisible());
    EXPECT_FALSE(battle.hud.bossWarning->isVisible());
    EXPECT_FALSE(battle.background->bossAreaShown);
    // A third of a second after the turn start the boss is fully opaque. In the arrival scene it
    // stays at 0 for about 185 frames.
    frames(20);
    EXPECT_EQ(enemiesOf(battle).at(0)->getOpacity(), 255);
}

}  // namespace
}  // namespace quest_test
