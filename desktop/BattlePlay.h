// `battle play`: plays a host script in a desktop window, in real time unless
// the script sets a frame step; the mouse is the finger (touch 0). With
// --record the session runs at a fixed frame step and is written as a host
// script when it ends.
#pragma once

#include <ostream>

#include "desktop/CommandLine.h"

namespace desktop {

// Returns the exit status; throws HostScriptError for a bad script and
// UsageError for a recording file that cannot be written.
int playBattle(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace desktop
