// `battle inspect`: the module's host data as JSON, after a script's calls.
#pragma once

#include <ostream>
#include <string>

#include "desktop/HostScript.h"

namespace desktop {

// Whether `battle inspect` replays the call. It replays every call except
// those that need a running battle: nativeInit, nativeRender and touches.
bool replayedByInspect(const HostCall& call);

// The host data as one JSON object (pretty printed, in a fixed key order):
// every tuning global under its own name (the quest battle's class-wide flags
// as "s_MutekiFlag" and "s_LowSpecFlag"), the GameData fields, and every
// master-data table under its global's name with its records as text, or
// null when the table does not exist.
std::string hostDataJson();

// Replays the script's calls for `battle inspect` and writes hostDataJson().
void inspectScript(const HostScript& script, std::ostream& out);

}  // namespace desktop
