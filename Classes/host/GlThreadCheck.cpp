/*
 * Keeps the bound thread's id in an atomic and compares each entry point's caller with it; with
 * NDEBUG defined nothing here is compiled.
 */
#include "host/GlThreadCheck.h"

#ifndef NDEBUG

#include <atomic>
#include <thread>

#include "host/EntryPointGuard.h"

namespace host {

namespace {
// The default id stands for "no battle runs".
std::atomic<std::thread::id> glThread{};
std::atomic<bool> reported{false};
}  // namespace

void bindGlThread() { glThread = std::this_thread::get_id(); }

void unbindGlThread() { glThread = std::thread::id(); }

void checkGlThread(const char* entryPoint) noexcept {
    std::thread::id bound = glThread;
    if (bound == std::thread::id() || bound == std::this_thread::get_id()) return;
    // The exchange sets the flag and reads its old value in one step, so two threads arriving
    // together still print one line.
    if (reported.exchange(true)) return;
    reportEntryPointProblem(entryPoint,
                            "called on another thread than the GL thread that called nativeInit; every entry point "
                            "must be called on the thread that calls nativeRender (reported once)");
}

}  // namespace host

#endif
