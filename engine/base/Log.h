// Diagnostic messages of the engine (to standard error), each repeated text shown once.
#pragma once

#include <string>

namespace engine {

void logWarning(const std::string& message);
// Logs the message only the first time this exact text is given.
void logWarningOnce(const std::string& message);
// Silences warnings (tests that provoke them on purpose).
void setWarningsQuiet(bool quiet);

}  // namespace engine
