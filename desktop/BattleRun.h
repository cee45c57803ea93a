// `battle run`: plays a host script without a window at a fixed frame step;
// with --autoplay --record, writes the autoplayed session as a host script
// that replays to the same host commands.
#pragma once

#include <ostream>

#include "desktop/CommandLine.h"

namespace desktop {

// The frame step of a run whose script sets none.
constexpr float kRunFrameStep = 1.0f / 60.0f;

// Plays the script of `line`; host commands go to `out`, problems and, at
// the end, the number of frames played ("battle: N frames") to `err`.
// Returns the exit status. Throws HostScriptError for a bad script and
// UsageError for a recording file that cannot be written.
int runBattle(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace desktop
