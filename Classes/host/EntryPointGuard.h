// The error policy of every entry point: nothing escapes to the host, and
// each failure or rejected argument leaves one line on standard error.
#pragma once

#include <exception>
#include <string>

#include "host/GlThreadCheck.h"

namespace host {

// Writes "<entryPoint>: <problem>" to standard error (long problems cut short).
void reportEntryPointProblem(const char* entryPoint, const char* problem) noexcept;
inline void reportEntryPointProblem(const char* entryPoint, const std::string& problem) noexcept {
    reportEntryPointProblem(entryPoint, problem.c_str());
}

// Runs an entry point's body; an exception ends the body and is reported
// once with the entry point's name. Debug builds check the GL thread rule
// first (host/GlThreadCheck.h).
template <class Body>
void guardEntryPoint(const char* entryPoint, Body&& body) noexcept {
    checkGlThread(entryPoint);
    try {
        body();
    } catch (const std::exception& e) {
        reportEntryPointProblem(entryPoint, e.what());
    } catch (...) {
        reportEntryPointProblem(entryPoint, "unknown exception");
    }
}

}  // namespace host
