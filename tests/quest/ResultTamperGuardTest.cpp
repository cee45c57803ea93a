// The tamper guard's verdict in the result URL: a battle whose guarded values
// a memory editor changed reports illegality 1 and the values its own code
// stored; a clean battle, also the one after a tampered one, reports 0.
#include <functional>
#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"
#include "support/MemoryEditor.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

struct Tampering {
    const char* name;
    // Changes the battle's memory past its setters; false when the shown value was not found.
    std::function<bool(QuestBattle&)> edit;
    // What the URL shows of the value: the battle's own, not the edited one.
    const char* honestPart;
};

const std::vector<Tampering> kTamperings = {
    {"party hit points",
     [](QuestBattle& battle) { return battle_test::overwriteInMemory(*battle.playerStatus, 1000.0f, 99999.0f); },
     "&my_hp=1000&"},
    {"party maximum",
     [](QuestBattle& battle) {
         battle.playerStatus->setHP(400);
         return battle_test::overwriteInMemory(*battle.playerStatus, 1000.0f, 99999.0f);
     },
     "&my_hp=400&"},
    {"total damage",
     [](QuestBattle& battle) {
         battle.results.totalDamage = 5000;
         return battle_test::overwriteInMemory(battle.results, uint64_t{5000}, uint64_t{999999999});
     },
     "&all_damage=5000&"},
};

class ResultTamperGuardTest : public PhaseTest, public ::testing::WithParamInterface<Tampering> {
protected:
    // A one-stage battle to its tap phase.
    QuestBattle& battleInItsTapPhase() {
        addStandardParties();
        addStage({kFirstPartyId});
        QuestBattle& battle = startBattle();
        runToTapPhase(battle);
        return battle;
    }
    // Clears the stage and taps the end screen; the URL handed over.
    std::string handOver(QuestBattle& battle) {
        killEnemies(battle);
        EXPECT_GT(framesUntil([&] { return battle.hud.endMenu != nullptr; }), 0);
        tap(100, 800);
        const std::vector<std::string> urls = hostMessages(host::command::kSetResultUrl);
        return urls.empty() ? "" : urls.back();
    }
};

TEST_P(ResultTamperGuardTest, AMemoryEditMidBattleIsReportedAndTheNextBattleIsClean) {
    QuestBattle& battle = battleInItsTapPhase();
    ASSERT_TRUE(GetParam().edit(battle)) << "the editor found the shown value";
    frames(30);
    const std::string url = handOver(battle);
    EXPECT_NE(url.find("&illegality=1&"), std::string::npos) << url;
    EXPECT_NE(url.find(GetParam().honestPart), std::string::npos) << url;

    // A fresh start, as between two battles of the host.
    TearDown();
    SetUp();
    QuestBattle& next = battleInItsTapPhase();
    const std::string nextUrl = handOver(next);
    EXPECT_NE(nextUrl.find("&illegality=0&"), std::string::npos) << nextUrl;
}

INSTANTIATE_TEST_SUITE_P(GuardedValues, ResultTamperGuardTest, ::testing::ValuesIn(kTamperings),
                         [](const ::testing::TestParamInfo<Tampering>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace quest_test
