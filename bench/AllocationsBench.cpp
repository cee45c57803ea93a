// Heap allocations per frame of the idle quest scene in steady state,
// counted by replacing the global operator new in this program and printed
// as the `allocs_per_frame` counter, with `allocating_frames`, the share of
// frames that allocate at all (the frames where something happens: a ball is
// launched, the player is hit): headless (no draw walk), and drawn through
// the null backend (scene walk and render queue). Engine objects come from
// the engine's object pool (engine/base/ObjectPool.h), which takes memory from
// the heap, and so shows here, only when it grows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "IdleQuest.h"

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

}  // namespace
