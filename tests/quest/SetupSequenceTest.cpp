// What set-up leaves behind besides the heads-up display: the host command
// it ends with, the schedules, the caches and the module-wide values.
#include <cstdio>
#include <string>

#include "engine/base/MessageBox.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"
#include "webimage/WebCacheUtils.h"

namespace quest_test {
namespace {

// Each test starts a battle through startBattle and then reads what that call left behind:
// recorded host messages, schedule flags, cached pictures and label sizes. Host values are set
// before the battle starts, because set-up reads them while it runs. Frames are advanced only
// where a test must show that later updates add nothing.
class SetupSequenceTest : public QuestTest {};

TEST_F(SetupSequenceTest, TheLastCommandOfSetUpTurnsTheHostDispatchOff) {
    addFriend(101, 1, 500, 100, 20, 1);
    startBattle();
    const auto& recorded = engine::MessageBox::recorded();
    // Stops the test here when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().title, "setDispatchFlag");
    EXPECT_EQ(recorded.back().message, "false");
    // Comparing the whole list, not just its last entry, also rules out an earlier "true" or a
    // second "false".
    EXPECT_EQ(hostMessages("setDispatchFlag"), std::vector<std::string>{"false"});

    // Three more updates run, and the list must keep its single entry; a command sent per frame
    // would make it grow.
    frames(3);
    EXPECT_EQ(hostMessages("setDispatchFlag"), std::vector<std::string>{"false"}) << "sent once, by set-up only";
}

TEST_F(SetupSequenceTest, SetUpSchedulesTheFrameUpdateAndTakesTouches) {
    QuestBattle& battle = startBattle();
    EXPECT_TRUE(battle.isScheduled("doStep"));
    EXPECT_TRUE(battle.isTouchEnabled());
    EXPECT_TRUE(battle.phase.messageStepSchedule.on);
    EXPECT_EQ(battle.phase.battlePhase, phase::kTurnStart);
    EXPECT_FLOAT_EQ(battle.frameTime, 0.003f);
    EXPECT_FLOAT_EQ(battle.phase.debugStepTime, 0.003f);
    EXPECT_FALSE(battle.phase.debugStepActive);
    // Both sides come from the battle itself, so this holds wherever the layer is placed, as long
    // as nothing has moved it since set-up.
    EXPECT_EQ(battle.homePosition, battle.getPosition());
    EXPECT_EQ(WebCacheUtils::sharedFileUtils().getCacheDirectory(), "files");
}

TEST_F(SetupSequenceTest, SetUpLoadsTheEnemyStatusPicturesAndTheExplosionFrames) {
    startBattle();
    for (const char* picture : {"bigbossstates_back.png", "bigbossstates_hpbar.png", "littlebossstates_back.png",
                                "littlebossstates_hpbar.png", "enemy_color.png"})
        EXPECT_NE(engine::TextureCache::shared().textureForKey(picture), nullptr) << picture;
    // Walks 15 names, baku_01_01.png to baku_05_03.png; both numbers count from 1 and are padded
    // to two digits.
    for (int element = 1; element <= 5; ++element) {
        for (int frame = 1; frame <= 3; ++frame) {
            char name[32];
            std::snprintf(name, sizeof name, "baku_%02d_%02d.png", element, frame);
            engine::SpriteFrame* spriteFrame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
            ASSERT_NE(spriteFrame, nullptr) << name;
            // The frame is as large as its texture, so each one is a whole picture and not a
            // cut-out from a larger sheet.
            EXPECT_EQ(spriteFrame->getRect().size, spriteFrame->getTexture()->getContentSize()) << name;
        }
    }
}

TEST_F(SetupSequenceTest, LightModeFollowsTheHostFlag) {
    nativeSetNoEnemyAfterDisable(1);
    QuestBattle& battle = startBattle();
    EXPECT_TRUE(QuestBattle::s_LowSpecFlag);
    EXPECT_EQ(battle.hud.chargeLabel->getFontSize(), 20);
    // Size 20 at scale 2 covers the same height as the full mode's size 40.
    EXPECT_EQ(battle.hud.chargeLabel->getScale(), 2);
    EXPECT_EQ(battle.hud.comboCount->getFontSize(), 32);
    nativeEnd();

    // s_LowSpecFlag belongs to the class and not to one battle, so the second start has to
    // overwrite the true left by the first.
    nativeSetNoEnemyAfterDisable(0);
    QuestBattle& second = startBattle();
    EXPECT_FALSE(QuestBattle::s_LowSpecFlag);
    EXPECT_EQ(second.hud.chargeLabel->getFontSize(), 40);
    EXPECT_EQ(second.hud.comboCount->getFontSize(), 65);
}

}  // namespace
}  // namespace quest_test
