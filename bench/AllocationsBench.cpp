// Heap allocations per frame, counted by replacing the global operator new
// in this program and printed as the `allocs_per_frame` counter, with
// `allocating_frames`, the share of frames that allocate at all (the frames
// where something happens: a ball is launched, the player is hit).
//
// The idle quest scene in steady state: headless (no draw walk), and drawn
// through the null backend (scene walk and render queue). The tap phase of
// the autoplayed three-stage quest after its set-up, with balls in flight and
// the player tapping: every tap-phase frame, and the quiet ones, in which no
// ball is launched and no finger touches the screen (`quiet_*` counters).
// Engine objects come from the engine's object pool
// (engine/base/ObjectPool.h), which takes memory from the heap, and so shows
// here, only when it grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "IdleQuest.h"
#include "desktop/AutoPlayer.h"
#include "desktop/PlayerSkill.h"
#include "quest/QuestBattle.h"

namespace {
std::atomic<size_t> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void countIdleFrames(benchmark::State& state, bool drawing) {
    bench::IdleQuest quest(drawing);
    // Past the stage intro, and long enough for every buffer to reach its size.
    quest.frames(600);
    size_t counted = 0;
    size_t allocatingFrames = 0;
    for (auto _ : state) {
        const size_t before = allocations.load();
        quest.frame();
        const size_t made = allocations.load() - before;
        counted += made;
        if (made > 0) ++allocatingFrames;
        if (quest.ended()) {
            state.SkipWithError("the idle battle ended");
            break;
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["allocating_frames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
}

void BM_AllocationsPerIdleFrameHeadless(benchmark::State& state) { countIdleFrames(state, false); }
BENCHMARK(BM_AllocationsPerIdleFrameHeadless)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerIdleFrameDrawn(benchmark::State& state) { countIdleFrames(state, true); }
BENCHMARK(BM_AllocationsPerIdleFrameDrawn)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Far beyond the quest's end: a quest that does not end is an error.
constexpr int kQuestFrameLimit = 60000;

struct FrameCount {
    size_t frames = 0;
    size_t allocations = 0;
    size_t allocatingFrames = 0;

    void add(size_t made) {
        ++frames;
        allocations += made;
        if (made > 0) ++allocatingFrames;
    }
};

bool inTapPhase() {
    const QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    return battle && battle->phase.battlePhase == phase::kTapPhase;
}

// The balls on the field, sorted, into `balls` (which keeps its capacity).
void ballsOnField(std::vector<const engine::Ref*>& balls) {
    balls.clear();
    if (const QuestBattle* battle = QuestBattle::getSharedQuestBattle())
        for (const engine::Ref* ball : battle->tapCombat.balls()) balls.push_back(ball);
    std::sort(balls.begin(), balls.end());
}

bool aBallCameSince(const std::vector<const engine::Ref*>& before, std::vector<const engine::Ref*>& now) {
    ballsOnField(now);
    return std::any_of(now.begin(), now.end(), [&before](const engine::Ref* ball) {
        return !std::binary_search(before.begin(), before.end(), ball);
    });
}

// One autoplayed quest; counts the frames that begin and end in the tap phase.
void countTapPhaseFrames(const desktop::HostScript& script, FrameCount& all, FrameCount& quiet) {
    std::ostream commands(nullptr);
    desktop::BattleSession session(script, commands);
    desktop::AutoPlayer player(static_cast<uint64_t>(script.settings.seed.value_or(0)), desktop::kDefaultSkill);
    session.start(desktop::kRunFrameStep);
    std::vector<const engine::Ref*> before, after;
    while (!session.ended() && session.frame() < kQuestFrameLimit) {
        const std::vector<desktop::Touch> touches = player.touchesBeforeFrame();
        const bool tapPhase = inTapPhase();
        ballsOnField(before);
        const size_t start = allocations.load();
        session.runFrame(touches);
        const size_t made = allocations.load() - start;
        if (!tapPhase || !inTapPhase()) continue;
        all.add(made);
        if (touches.empty() && !aBallCameSince(before, after)) quiet.add(made);
    }
    session.finish();
}

void BM_AllocationsPerTapPhaseFrame(benchmark::State& state) {
    const std::string path = std::string(BATTLE_EXAMPLES) + "/quest-three-stages.json";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("BATTLE_ASSETS", BATTLE_BENCH_ASSETS, 0);
    const desktop::HostScript script = desktop::readHostScriptFile(path);
    engine::Director* director = engine::Director::getInstance();
    // The surface the script asks for, as `battle run` gives it: the player's touches land where it aims.
    const desktop::SurfaceSize surface = desktop::scriptSurface(script, path);
    director->setRenderBackend(engine::createNullBackend(surface.width, surface.height));
    director->setDrawingEnabled(false);
    // A first quest, not counted, makes what the process keeps for every
    // later one (glyph pictures, the object pool's chunks).
    FrameCount firstAll, firstQuiet;
    countTapPhaseFrames(script, firstAll, firstQuiet);
    FrameCount all, quiet;
    for (auto _ : state) countTapPhaseFrames(script, all, quiet);
    director->setRenderBackend(nullptr);
    director->setDrawingEnabled(true);
    if (all.frames == 0 || quiet.frames == 0) {
        state.SkipWithError("the autoplayed quest had no tap phase");
        return;
    }
    auto perFrame = [](size_t value, size_t frames) {
        return static_cast<double>(value) / static_cast<double>(frames);
    };
    state.counters["tap_frames"] = static_cast<double>(all.frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame(all.allocations, all.frames);
    state.counters["allocating_frames"] = perFrame(all.allocatingFrames, all.frames);
    state.counters["quiet_frames"] = static_cast<double>(quiet.frames) / static_cast<double>(state.iterations());
    state.counters["quiet_allocs_per_frame"] = perFrame(quiet.allocations, quiet.frames);
    state.counters["quiet_allocating_frames"] = perFrame(quiet.allocatingFrames, quiet.frames);
}
BENCHMARK(BM_AllocationsPerTapPhaseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
