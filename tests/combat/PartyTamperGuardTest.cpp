// The tamper guard over the party's attack values and the combo counts: a
// memory editor's change to any of them makes the result report illegality 1
// with the battle's own value; a clean battle reports 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/CharaSprite.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"
#include "support/MemoryEditor.h"

namespace combat_test {
namespace {

constexpr int kLeaderAttack = 4321;

struct Tampering {
    const char* name;
    // Changes the battle's memory past its setters; false when the shown value was not found.
    std::function<bool(QuestBattle&)> edit;
    // The part of the URL that shows the battle's own value, or null.
    const char* honestPart;
};

const std::vector<Tampering> kTamperings = {
    {"AttackValue",
     [](QuestBattle& b) {
         auto* leader = b.partyMembers->at<CharaSprite>(0);
         return battle_test::overwriteInMemory(*leader, int32_t{kLeaderAttack}, int32_t{999999});
     },
     nullptr},
    {"Power",
     [](QuestBattle& b) {
         auto* leader = b.partyMembers->at<CharaSprite>(0);
         leader->power = 1234;
         return battle_test::overwriteInMemory(*leader, 1234.0, 999999.0);
     },
     nullptr},
    {"LargestCombo",
     [](QuestBattle& b) {
         auto& run = const_cast<ChainRun&>(b.tapCombat.chainRun());
         return battle_test::overwriteInMemory(run, int32_t{1}, int32_t{50});
     },
     "&max_combo=1&"},
};

class PartyTamperGuardTest : public CombatTest, public ::testing::WithParamInterface<Tampering> {
protected:
    // A battle with one chain attacked; the URL the hand-over gives.
    QuestBattle& battleAfterOneAttack() {
        addLeader(kLeaderAttack, 1);
        QuestBattle& b = startAgainst({{{{partyEnemyId(2, 1), 100000, 0, ""}}, ""}});
        completeChain(1);
        EXPECT_GT(runAttackToItsEnd(), 0);
        return b;
    }
    static std::string handOver(QuestBattle& b) {
        b.menuCloseCallback(nullptr);
        const std::vector<std::string> urls = quest_test::hostMessages("setResultUrl");
        return urls.empty() ? "" : urls.back();
    }
};

TEST_P(PartyTamperGuardTest, AMemoryEditIsReported) {
    QuestBattle& b = battleAfterOneAttack();
    ASSERT_TRUE(GetParam().edit(b)) << "the editor found the shown value";
    frames(10);
    const std::string url = handOver(b);
    EXPECT_NE(url.find("&illegality=1&"), std::string::npos) << url;
    if (GetParam().honestPart) {
        EXPECT_NE(url.find(GetParam().honestPart), std::string::npos) << url;
    }
}

INSTANTIATE_TEST_SUITE_P(GuardedValues, PartyTamperGuardTest, ::testing::ValuesIn(kTamperings),
                         [](const ::testing::TestParamInfo<Tampering>& info) { return info.param.name; });

TEST_F(PartyTamperGuardTest, ACleanBattleIsReportedClean) {
    QuestBattle& b = battleAfterOneAttack();
    const std::string url = handOver(b);
    EXPECT_NE(url.find("&max_combo=1&"), std::string::npos) << url;
    EXPECT_NE(url.find("&illegality=0&"), std::string::npos) << url;
}

}  // namespace
}  // namespace combat_test
