// Cost of the tap phase's per-frame pass (the collision cells, the taps'
// hit tests, every ball's move and cell update, the removals) in a running
// quest battle set up through the entry points: N enemy balls in flight
// across the field and 10 finger taps a frame at random points, with the
// breaks they cause and the chain taps those leave (and, for the floor of the
// pass, 10 taps that break nothing). Between two timed passes the effects
// finish, and the broken balls leave and as many new ones are launched at
// random points, so that every frame sees N balls in flight as a launch
// leaves them (with their trails, spin and picture), not spent ones put back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "host/EntryPoints.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

constexpr int kTapsPerFrame = 10;
constexpr float kFrameStep = 1.0f / 60;
constexpr int kSmallBall = 3;
constexpr int kStraight = 1;
constexpr int kFingerTapMode = 0;
constexpr int kNoBallsElement = 6;
// Longer than any effect a break starts.
constexpr float kEffectsDone = 2;

// The generated asset pack: BATTLE_ASSETS, else the build folder's pack.
std::string assetRoot() {
    const char* root = std::getenv("BATTLE_ASSETS");
    return root ? root : BATTLE_BENCH_ASSETS;
}

QuestBattle& startTapPhase() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::FileUtils::shared().setResourceRoot(assetRoot());
    engine::Director* director = engine::Director::getInstance();
    director->reinit();
    director->setRenderBackend(nullptr);
    director->setFixedFrameStep(kFrameStep);
    setNull();
    nativeSetChainComboMax(1000);  // broken balls wait in their groups
    nativeSetRengekiDefElementOK(1);
    nativeSetRengekiTime(1000);
    nativeSetTapSize(20);
    nativeAddMFriendParty({"101", "1", "1000", "100", "30", "1", "", "", std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt});
    nativeAddMEnemy(R"({"id":201005,"resource_id":201005,"hp":500,"turn_ap":30,"bullet_ap":20,"def":5})");
    nativeAddMEnemyParty(R"({"id":10,"limit_time":1000,"rank":2,"bullet_ap":20,"enemy_id_1":201005})");
    nativeAddMEnemyPartyGroup({"1"}, 1, {"10"});
    nativeAddMGameStage(R"({"world_no":"1","stage_no":"1","enemy_party_group_id":1})");
    GDSetGameMode(0);
    nativeInit(640, 960);
    QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    while (battle->phase.battlePhase != phase::kTapPhase) nativeRender();
    return *battle;
}

float uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(engine::Random::shared().next() % 10000) / 10000.0f;
}

void launchBalls(QuestBattle& battle, int count) {
    for (int i = 0; i < count; ++i) {
        BallSprite* ball = battle.ballLauncher.EnemyBallLaunch(kSmallBall, 1, 0.5f, kStraight, nullptr, 0,
                                                               1 + i % 5, 0, 0, 0, 20);
        ball->setPosition(uniform(0, 640), uniform(300, 900));
        ball->velocity = {uniform(-200, 200), 0};
    }
}

// The effects the breaks started run to their end and remove themselves (as
// the frames between two passes let them); the broken balls, their groups
// and the chain taps go, and new balls take the broken ones' place in their
// collision cells. Returns how many broke.
size_t restoreField(QuestBattle& battle) {
    engine::Director::getInstance()->getActionManager()->update(kEffectsDone);
    TapCombat& combat = battle.tapCombat;
    std::vector<engine::RefPtr<BallSprite>> broken;
    for (engine::Ref* object : combat.balls())
        if (static_cast<BallSprite*>(object)->hit) broken.emplace_back(static_cast<BallSprite*>(object));
    combat.tapGroups().removeAllObjects();
    combat.DeleteTapArray_All();
    combat.DeleteBallArray(broken, delete_effect::kNone, true, true);
    launchBalls(battle, static_cast<int>(broken.size()));
    combat.doFramePass(kFrameStep);
    return broken.size();
}

// `tapMode` 0: finger taps, which break balls; 6: chain taps of an element
// no ball has, which run every hit test and break nothing.
void runFramePass(benchmark::State& state, int tapMode) {
    QuestBattle& battle = startTapPhase();
    const int count = static_cast<int>(state.range(0));
    launchBalls(battle, count);
    TapCombat& combat = battle.tapCombat;
    combat.doFramePass(kFrameStep);  // every ball joins its cell
    size_t broken = 0;

    for (auto _ : state) {
        for (int i = 0; i < kTapsPerFrame; ++i)
            combat.setTapEffect({uniform(0, 640), uniform(300, 900)}, tapMode, -1, false);
        const auto start = std::chrono::steady_clock::now();
        combat.doFramePass(kFrameStep);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (combat.balls().count() != static_cast<size_t>(count)) state.SkipWithError("a ball left the field");
        broken += restoreField(battle);
        engine::AutoreleasePool::current().drain();
    }
    state.counters["breaks_per_frame"] =
        benchmark::Counter(static_cast<double>(broken), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    nativeEnd();
}

void BM_TapPhaseFramePass(benchmark::State& state) { runFramePass(state, kFingerTapMode); }
void BM_TapPhaseFramePass_NoBreaks(benchmark::State& state) { runFramePass(state, kNoBallsElement); }

BENCHMARK(BM_TapPhaseFramePass)->Arg(50)->Arg(200)->Arg(800)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapPhaseFramePass_NoBreaks)->Arg(50)->Arg(200)->Arg(800)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
