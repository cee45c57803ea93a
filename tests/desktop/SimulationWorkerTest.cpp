// The worker processes of `battle simulate`: every battle gets its record,
// a worker that dies is reported with the battle it was playing and the
// others go on, and a worker plays its battles one after another in one
// process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <set>
#include <string>

#include "desktop/SimulationWorker.h"

namespace {

using desktop::BattleOutcome;
using desktop::BattleRecord;

BattleRecord crashedRecord(size_t index) {
    BattleRecord record;
    record.seed = static_cast<int>(index);
    record.outcome = BattleOutcome::Crashed;
    return record;
}

TEST(SimulationWorker, ReportsAWorkerThatDiesWithItsBattleAndPlaysTheRest) {
    std::map<size_t, BattleRecord> records;
    std::map<size_t, std::string> deaths;
    desktop::runWorkers(
        12, 3,
        [](size_t index) {
            if (index == 4) std::raise(SIGKILL);
            if (index == 9) ::_exit(3);
            BattleRecord record;
            record.seed = static_cast<int>(index);
            record.outcome = BattleOutcome::Cleared;
            record.frames = static_cast<int>(index) * 10;
            // The worker's process: the parent tells the workers apart by it.
            record.turns = static_cast<int>(::getpid());
            return record;
        },
        crashedRecord, [&](size_t index, const BattleRecord& record) { records[index] = record; },
        [&](size_t index, const std::string& why) { deaths[index] = why; });

    ASSERT_EQ(records.size(), 12u);
    std::set<int> processes;
    for (const auto& [index, record] : records) {
        EXPECT_EQ(record.seed, static_cast<int>(index));
        if (index == 4 || index == 9) {
            EXPECT_EQ(record.outcome, BattleOutcome::Crashed) << index;
            continue;
        }
        EXPECT_EQ(record.outcome, BattleOutcome::Cleared) << index;
        EXPECT_EQ(record.frames, static_cast<int>(index) * 10);
        EXPECT_NE(*record.turns, static_cast<int>(::getpid()));
        processes.insert(*record.turns);
    }
    // Three workers, and one more for each that died while battles remained.
    EXPECT_LE(processes.size(), 5u);
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(deaths[4].rfind("signal 9", 0), 0u) << deaths[4];
    EXPECT_EQ(deaths[9], "exit status 3");
}

TEST(SimulationWorker, NeverStartsMoreWorkersThanBattles) {
    std::set<int> processes;
    desktop::runWorkers(
        2, 8,
        [](size_t) {
            BattleRecord record;
            record.turns = static_cast<int>(::getpid());
            return record;
        },
        crashedRecord, [&](size_t, const BattleRecord& record) { processes.insert(*record.turns); },
        [](size_t, const std::string& why) { FAIL() << why; });
    EXPECT_LE(processes.size(), 2u);
    EXPECT_GE(processes.size(), 1u);
}

}  // namespace
