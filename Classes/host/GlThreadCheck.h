// The GL thread rule: while a battle runs (from nativeInit to nativeEnd),
// every entry point is called on the thread that called nativeInit, the
// host's GL thread, which also calls nativeRender. The engine keeps no locks:
// its objects and the GL context belong to that thread alone.
//
// Debug builds check the rule at every entry point and report the first call
// from another thread (one line on standard error); release builds check
// nothing.
#pragma once

namespace host {

#ifdef NDEBUG
inline void bindGlThread() {}
inline void unbindGlThread() {}
inline void checkGlThread(const char*) noexcept {}
#else
// Records the calling thread as the GL thread (nativeInit).
void bindGlThread();
// No battle runs: any thread may call until the next bindGlThread (nativeEnd).
void unbindGlThread();
// Reports, once per process, a call made on another thread than the GL thread.
void checkGlThread(const char* entryPoint) noexcept;
#endif

}  // namespace host
