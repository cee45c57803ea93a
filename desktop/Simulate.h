// `battle simulate`: many autoplayed battles of one script, with the seeds
// S, S+1, ..., played in worker processes, one line each in seed order, then
// a summary; with a sweep, the same for each value of one tuning setter.
#pragma once

#include <ostream>

#include "desktop/CommandLine.h"

namespace desktop {

// Plays the battles of `line`; lines and summaries go to `out`, the
// throughput, worker failures and the progress bar (when `err` is a
// terminal) to `err`. Returns the exit status: 0, or 1 when a worker died
// playing a battle. Throws HostScriptError for a bad script and UsageError
// for a sweep the script cannot take.
int simulateBattles(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace desktop
