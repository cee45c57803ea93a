// The drawing benchmarks' GL ES 2 context: the engine's EGL pbuffer, current
// while it lives, with the C library's heap kept for steady figures.
#pragma once

#include <malloc.h>

#include <memory>

#include "engine/backends/EglPbufferContext.h"

namespace bench {

// glibc keeps this much free memory at the top of its heap (see below).
constexpr int kKeptHeapTop = 256 << 20;

// Null when EGL has no GL ES 2 pbuffer.
inline std::unique_ptr<engine::EglPbufferContext> makePbufferContext(int width, int height) {
    // The rasteriser allocates and frees memory for every draw call.
    // Whether glibc then returns the heap's top to the system, only to
    // fault it in again at the next draw, depends on where that top lies,
    // and it made one of two identical streams of GL calls twice as slow:
    // a fixed trim threshold measures both with the heap kept.
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
    return engine::EglPbufferContext::create(width, height);
}

}  // namespace bench
