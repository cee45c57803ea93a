// Headless frames of the idle quest scene (the quest example with no input,
// null drawing backend) and the real-time factor they reach: simulated
// seconds per wall-clock second, printed as the `realtime_x` counter, with
// frames per second as items_per_second. With nothing to capture a headless
// run does not walk the scene for drawing; the drawn variant shows what the
// walk into the null backend would cost.
#include <benchmark/benchmark.h>

#include "IdleQuest.h"

namespace {

// Frames of the idle battle measured per iteration: the span of the README
// run after the stage intro.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 3000;

void runIdleFrames(benchmark::State& state, bool drawing) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench::IdleQuest quest(drawing);
            quest.frames(kWarmUpFrames);
            state.ResumeTiming();
            quest.frames(kMeasuredFrames);
            state.PauseTiming();
            if (quest.ended()) state.SkipWithError("the idle battle ended");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMeasuredFrames);
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMeasuredFrames * bench::IdleQuest::kFrameStep,
                           benchmark::Counter::kIsRate);
}

void BM_IdleQuestFramesHeadless(benchmark::State& state) { runIdleFrames(state, false); }
BENCHMARK(BM_IdleQuestFramesHeadless)->Unit(benchmark::kMillisecond);

void BM_IdleQuestFramesDrawnToNullBackend(benchmark::State& state) { runIdleFrames(state, true); }
BENCHMARK(BM_IdleQuestFramesDrawnToNullBackend)->Unit(benchmark::kMillisecond);

}  // namespace
