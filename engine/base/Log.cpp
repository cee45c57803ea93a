/*
 * Writes warnings to standard error unless a process-wide flag silences them.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
bool quietWarnings = false;
}

void setWarningsQuiet(bool quiet) { quietWarnings = quiet; }

void logWarning(const std::string& message) {
    if (!quietWarnings) std::fprintf(stderr, "engine: %s\n", message.c_str());
}

void logWarningOnce(const std::string& message) {
    static std::set<std::string> seen;
    // The text is marked as seen even while warnings are quiet, so it will not appear later
    // either.
    if (seen.insert(message).second) logWarning(message);
}

}  // namespace engine
