// The automatic player in the player-versus-player battle: a finger on the
// rival whose meter shows the least life, then the close button once a side
// has fallen.
#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

#include "BattleCommand.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/PvPSight.h"
#include "pvp/PvPBattle.h"
#include "support/EngineFixture.h"

namespace {

// Both script-driven tests here start from pvpScript, which strips the example of its own touches.
// The command test at the end runs the example as it stands.
class AutoPlayerPvPTest : public battle_test::EngineTest {
protected:
    // The PvP example with the player's own touches only.
    desktop::HostScript pvpScript(const std::string& folder) {
        desktop::HostScript script = desktop::readHostScriptFile(desktop_test::example("pvp.json"));
        script.settings.imageServer.reset();
        script.settings.resourceRoot = battle_test::assetRoot();
        // The folder prefix keeps the two tests apart, and the process id does the same for test
        // processes running side by side.
        script.settings.writablePath = ::testing::TempDir() + folder + std::to_string(getpid()) + "/";
        script.input.clear();
        return script;
    }
};

// The share of life a rival's meter shows.
float shareOf(const PvPChara& rival) { return rival.hpMax > 0 ? float(rival.hp / rival.hpMax) : 0; }

TEST_F(AutoPlayerPvPTest, HoldsTheWeakestRivalUntilTheRivalsFallThenCloses) {
    desktop::HostScript script = pvpScript("autoplay-pvp-");
    std::ostringstream commands;
    desktop::BattleSession session(script, commands);
    // The player takes its seed from the script, so the example must carry one; the optional is
    // dereferenced without a check.
    desktop::AutoPlayer player(uint64_t(*script.settings.seed), desktop::kDefaultSkill);
    session.start(desktop::kRunFrameStep);
    int heldFrames = 0, onTheWeakest = 0, volleyShots = 0;
    bool rivalsFell = false;
    // The frame limit keeps a battle that never ends from hanging the test; the session.ended()
    // check after the loop then reports it.
    while (!session.ended() && session.frame() < 3000) {
        session.runFrame(player.touchesBeforeFrame());
        const PvPBattle* battle = PvPBattle::getSharedPvPBattle();
        if (!battle || battle->battleState != PvPBattle::kFighting) {
            // Sampled on each finished frame, so the last such frame decides. The argument false
            // picks the rivals, as in side(false) below.
            if (battle && battle->battleState == PvPBattle::kFinished) rivalsFell = battle->getNowHP(false) <= 0;
            continue;
        }
        // Shots are counted once per frame in flight, so one shot can add many. Only a sum above
        // zero is asked for.
        for (const PvPShot& shot : battle->shots) volleyShots += shot.ball->balkanShot;
        if (!battle->touchTarget) continue;
        ++heldFrames;
        // Starts from a full meter and skips fallen rivals, whose share of zero would otherwise be
        // the minimum.
        float weakest = 1;
        for (const auto& rival : battle->side(false))
            if (rival->hp > 0) weakest = std::min(weakest, shareOf(*rival));
        // The margin leaves room for a finger that stays where it is. With the weakest at 0.40, a
        // target showing up to 0.40 + kSwitchMargin still counts.
        if (shareOf(*battle->touchTarget) <= weakest + desktop::PvPPlay::kSwitchMargin) ++onTheWeakest;
    }
    EXPECT_TRUE(rivalsFell);
    EXPECT_GT(heldFrames, 300) << "the finger stays down through the fight";
    // With 400 held frames, more than 360 must be on the weakest rival.
    EXPECT_GT(onTheWeakest, heldFrames * 9 / 10) << onTheWeakest << " of " << heldFrames << " frames";
    EXPECT_GT(volleyShots, 0);
    const std::string stream = commands.str();
    const size_t url = stream.find(R"("title":"setResultUrl","message":"[domain]/pvp/battleResult")");
    ASSERT_NE(url, std::string::npos) << stream;
    // The search starts at the result message, so an endActivity sent before it would not satisfy
    // the check.
    EXPECT_NE(stream.find(R"("title":"endActivity","message":"endActivity")", url), std::string::npos);
    EXPECT_TRUE(session.ended());
    session.finish();
}

TEST_F(AutoPlayerPvPTest, AnEmptyPartyIsClosedAsSoonAsItsGaugesShowNothing) {
    desktop::HostScript script = pvpScript("autoplay-pvp-empty-");
    // Without these calls the party has no members, and the battle has to close within 600 frames.
    std::erase_if(script.calls, [](const desktop::HostCall& call) {
        return std::string(call.name()) == "nativeAddMFriendParty";
    });
    std::ostringstream commands;
    desktop::BattleSession session(script, commands);
    desktop::AutoPlayer player(uint64_t(*script.settings.seed), desktop::kDefaultSkill);
    session.start(desktop::kRunFrameStep);
    while (!session.ended() && session.frame() < 600) session.runFrame(player.touchesBeforeFrame());
    EXPECT_TRUE(session.ended()) << commands.str();
    EXPECT_NE(commands.str().find(R"("title":"endActivity")"), std::string::npos);
    session.finish();
}

TEST_F(AutoPlayerPvPTest, TheBattleCommandPlaysTheExampleToAFallAndTheHandOver) {
    desktop_test::CommandResult run =
        desktop_test::runBattle({"run", desktop_test::example("pvp.json"), "--headless", "--autoplay"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t url = run.out.find(R"("title":"setResultUrl","message":"[domain]/pvp/battleResult")");
    ASSERT_NE(url, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("title":"endActivity")", url), std::string::npos);
    // The script's own tap on the button comes at frame 1100: the player was first.
    const size_t frame = run.out.rfind("{\"frame\":", url);
    EXPECT_LT(std::stoi(run.out.substr(frame + 9)), 1100) << run.out;
}

}  // namespace
