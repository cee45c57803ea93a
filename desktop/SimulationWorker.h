// The worker processes of `battle simulate`. Each worker is a fork of the
// parent that plays the battles it is handed one after another in its own
// process, as a host plays battle after battle, and sends back each
// battle's record. The parent hands out one battle at a time to whichever
// worker is free, so a slow battle holds up no other worker. A worker that
// dies is reported with the battle it was playing (outcome "crashed"), and a
// fresh worker takes its place while battles remain.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "desktop/BattleRecord.h"

namespace desktop {

// Plays battle `index` of the run, in a worker process.
using PlayBattle = std::function<BattleRecord(size_t index)>;
// Gets the record of battle `index` in the parent, in the order the battles end.
using BattleDone = std::function<void(size_t index, const BattleRecord& record)>;
// Told in the parent when a worker died playing battle `index` (`why`: "signal 11", "exit status 3").
using WorkerDied = std::function<void(size_t index, const std::string& why)>;

// Plays battles 0 to count - 1 in `workers` processes (at most one per
// battle). `crashedRecord(index)` is the record of a battle whose worker
// died. Returns when every battle has a record. The parent must hold no
// threads: it forks.
void runWorkers(size_t count, int workers, const PlayBattle& play, const std::function<BattleRecord(size_t)>& crashedRecord,
                const BattleDone& done, const WorkerDied& died);

}  // namespace desktop
