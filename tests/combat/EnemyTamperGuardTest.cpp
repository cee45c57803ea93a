// The tamper guard over the enemies' hit points and maxima: a memory editor's
// change is caught by the battle's own reads and by the result hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemySkillFixture.h"
#include "combat/EnemyStates.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"
#include "support/MemoryEditor.h"

namespace combat_test {
namespace {

class EnemyTamperGuardTest : public EnemySkillTest {
protected:
    EnemyStates& enemy() { return *stageEnemies().at(0); }
    // The result URL the hand-over sends to the host.
    std::string handOver() {
        battle->menuCloseCallback(nullptr);
        const std::vector<std::string> urls = quest_test::hostMessages(host::command::kSetResultUrl);
        return urls.empty() ? "" : urls.back();
    }
};

TEST_F(EnemyTamperGuardTest, AnEditedHitPointIsReportedAndTheBattleKeepsItsOwnValue) {
    startTapPhase();
    ASSERT_TRUE(battle_test::overwriteInMemory(enemy(), 500.0, 1.0));
    frames(10);
    EXPECT_EQ(enemy().hp, 500) << "the battle reads what its own code stored";
    const std::string url = handOver();
    EXPECT_NE(url.find("&illegality=1&"), std::string::npos) << url;
}

TEST_F(EnemyTamperGuardTest, TheHandOverChecksTheEnemiesItself) {
    startTapPhase();
    enemy().changeHP(100);
    ASSERT_TRUE(battle_test::overwriteInMemory(enemy(), 500.0, 99999.0)) << "the maximum's bytes";
    const std::string url = handOver();
    EXPECT_NE(url.find("&illegality=1&"), std::string::npos) << url;
}

TEST_F(EnemyTamperGuardTest, AHonestBattleIsClean) {
    startTapPhase();
    enemy().changeHP(100);
    frames(30);
    const std::string url = handOver();
    EXPECT_NE(url.find("&illegality=0&"), std::string::npos) << url;
}

}  // namespace
}  // namespace combat_test
