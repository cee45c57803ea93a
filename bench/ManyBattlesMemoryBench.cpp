// 100 autoplayed battles of the three-stage quest in one process, each ended
// with nativeEnd and started with a new nativeInit, as a `battle simulate`
// worker (and a host) plays them. Counters: `rss_after_10_MiB` and
// `rss_after_100_MiB`, the resident memory after battle 10 and after battle
// 100, and `growth_percent` between them (goal: at most 5); `heap_after_10_MiB`
// and `heap_after_100_MiB`, the bytes the allocator has handed out and not
// had back, which tell memory kept from memory the allocator holds on to.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/AutoplayedBattle.h"
#include "desktop/HostScript.h"
#include "desktop/PlayerSkill.h"
#include "engine/core/Director.h"

namespace {

constexpr int kBattles = 100;
constexpr int kSettledAfter = 10;
constexpr int kFrameLimit = 60000;

// The resident set of the process now, from /proc/self/statm.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void BM_HundredBattlesInOneProcess(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("BATTLE_ASSETS", BATTLE_BENCH_ASSETS, 0);
    const desktop::HostScript script =
        desktop::readHostScriptFile(std::string(BATTLE_EXAMPLES) + "/quest-three-stages.json");
    const int firstSeed = script.settings.seed.value_or(0);
    double afterSettled = 0, afterAll = 0, heapSettled = 0, heapAll = 0;
    for (auto _ : state) {
        for (int battle = 1; battle <= kBattles; ++battle) {
            desktop::BattleRecord record =
                desktop::playAutoplayedBattle(script, firstSeed + battle, desktop::kDefaultSkill, kFrameLimit);
            if (record.outcome != desktop::BattleOutcome::Cleared) {
                state.SkipWithError("an autoplayed quest was not cleared");
                return;
            }
            if (battle == kSettledAfter) {
                afterSettled = residentMiB();
                heapSettled = heapInUseMiB();
            }
        }
        afterAll = residentMiB();
        heapAll = heapInUseMiB();
    }
    engine::Director::getInstance()->setRenderBackend(nullptr);
    state.counters["rss_after_10_MiB"] = afterSettled;
    state.counters["rss_after_100_MiB"] = afterAll;
    state.counters["heap_after_10_MiB"] = heapSettled;
    state.counters["heap_after_100_MiB"] = heapAll;
    state.counters["growth_percent"] = afterSettled > 0 ? (afterAll / afterSettled - 1) * 100 : 0;
}
BENCHMARK(BM_HundredBattlesInOneProcess)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
