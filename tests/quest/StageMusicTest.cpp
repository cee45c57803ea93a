// The stage's background music: its own music number, else the music of the
// background picture.
#include <gtest/gtest.h>

#include "EnemyPartyFixture.h"
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

struct MusicCase {
    int stageBgmId;
    int graphicId;
    int music;
};

using StageMusicTest = EnemyPartyTest;

TEST_F(StageMusicTest, StageMusicElseTheBackgroundsMusic) {
    QuestBattle& battle = startBattle();
    ASSERT_TRUE(battle.sound);
    ASSERT_TRUE(battle.background);

    const MusicCase cases[] = {
        {2005, 1002, 2005},   // the stage's own music
        {7777, 1002, 2021},   // unknown to the sound manager
        {-1, 5002, 2021},
        {0, 9000, 2008},
        {-1, 9001, 2003},
        {-1, 9005, 2007},
        {-1, 9006, 2002},     // not in the table
        {-1, 9007, 2015},
        {-1, 9013, 2016},
        {-1, 9017, 2020},
        {-1, 19017, 2020},    // 9000 and above fold onto 9000 + (g mod 100)
        {-1, 9106, 2002},
        {-1, 9115, 2018},
        {-1, 2001, 2002},
    };
    for (const MusicCase& c : cases) {
        battle.sound->ChangeBGM(0);
        battle.stage.stageBgmId = c.stageBgmId;
        battle.background->graphicId = c.graphicId;

        battle.setStageBGM();

        EXPECT_EQ(battle.sound->getCurrentBgm(), c.music) << "stage music " << c.stageBgmId << ", graphic "
                                                            << c.graphicId;
    }
}

TEST_F(StageMusicTest, EnemiesWithoutMusicOfTheirOwnLeaveTheStagesMusic) {
    addEnemy(kEnemyX, 100);
    addEnemy(kEnemyY, 100, ",\"bgm_id\":0");
    addParty(kFirstPartyId, {kEnemyX, kEnemyY, 0}, ",\"bullet_ap\":15,\"disable_bosscome\":1");
    addStage({kFirstPartyId}, ",\"bg_bgm_id\":2007");
    QuestBattle& battle = startFirstStage();
    ASSERT_EQ(battle.stage.enemyBgmId, 0);

    frames(2);  // the banner step plays the stage's music

    EXPECT_EQ(battle.sound->getCurrentBgm(), 2007);
}

}  // namespace
}  // namespace quest_test
