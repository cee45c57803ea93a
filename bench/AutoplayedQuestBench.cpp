// A whole three-stage quest as `battle run examples/quest-three-stages.json
// --headless --autoplay` plays it: set-up, every stage, the result hand-over,
// with the automatic player reading the screen before every frame and the
// null drawing backend drawing nothing; and the same play without its set-up.
// Counters: `realtime_x`, simulated seconds per second of processor time
// (goal: at least 2000 on one core); `frames`, the length of one quest;
// `peak_rss_MiB`, the process's peak resident memory after its first quest
// (goal: at most 64 MiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScript.h"
#include "desktop/PlayerSkill.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"

namespace {

// Far beyond the quest's end: a quest that does not end is an error.
constexpr int kFrameLimit = 60000;

const std::string kQuestScript = std::string(BATTLE_EXAMPLES) + "/quest-three-stages.json";

desktop::HostScript questScript() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("BATTLE_ASSETS", BATTLE_BENCH_ASSETS, 0);
    return desktop::readHostScriptFile(kQuestScript);
}

// Plays the quest to its end; returns the frames it took, or -1 when it did
// not end. Without `timeSetUp` the clock stands still while the battle is set
// up (the host's calls up to nativeInit and the scene's pictures loaded then).
int playQuest(benchmark::State& state, const desktop::HostScript& script, bool timeSetUp) {
    // Host commands are dropped: the benchmark measures the battle and the player, not the printing.
    std::ostream commands(nullptr);
    desktop::BattleSession session(script, commands);
    desktop::AutoPlayer player(static_cast<uint64_t>(script.settings.seed.value_or(0)), desktop::kDefaultSkill);
    if (!timeSetUp) state.PauseTiming();
    session.start(desktop::kRunFrameStep);
    if (!timeSetUp) state.ResumeTiming();
    while (!session.ended() && session.frame() < kFrameLimit) session.runFrame(player.touchesBeforeFrame());
    const int frames = session.ended() ? session.frame() : -1;
    session.finish();
    return frames;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The process's peak resident memory once its first quest has ended: what
// one battle needs. Later quests in the same process add the allocator's
// leftovers of the earlier ones, which no single battle has.
double firstQuestPeakMiB(bool questJustEnded) {
    static double peak = 0;
    if (peak == 0 && questJustEnded) peak = peakResidentMiB();
    return peak;
}

void runQuests(benchmark::State& state, bool timeSetUp) {
    const desktop::HostScript script = questScript();
    engine::Director* director = engine::Director::getInstance();
    // The surface the script asks for, as `battle run` gives it: the player's touches land where it aims.
    const desktop::SurfaceSize surface = desktop::scriptSurface(script, kQuestScript);
    director->setRenderBackend(engine::createNullBackend(surface.width, surface.height));
    director->setDrawingEnabled(false);
    int64_t frames = 0;
    for (auto _ : state) {
        const int played = playQuest(state, script, timeSetUp);
        if (played < 0) {
            state.SkipWithError("the autoplayed quest did not end");
            break;
        }
        frames += played;
        firstQuestPeakMiB(true);
    }
    director->setRenderBackend(nullptr);
    director->setDrawingEnabled(true);

    const double frameStep = script.settings.frameStep.value_or(desktop::kRunFrameStep);
    state.SetItemsProcessed(frames);
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * frameStep, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["peak_rss_MiB"] = firstQuestPeakMiB(false);
}
void BM_AutoplayedThreeStageQuest(benchmark::State& state) { runQuests(state, true); }
BENCHMARK(BM_AutoplayedThreeStageQuest)->Unit(benchmark::kMillisecond);

// The same without the set-up: the play from the first frame to the result.
void BM_AutoplayedThreeStageQuestAfterSetUp(benchmark::State& state) { runQuests(state, false); }
BENCHMARK(BM_AutoplayedThreeStageQuestAfterSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
