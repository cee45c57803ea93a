// The JNI native-method records of an entry table: each entry point is bound to
// a trampoline of its argument kind that converts the Java arguments, calls the
// C++ function and lets no C++ exception escape.
#pragma once

#include <jni.h>

#include <cstddef>
#include <vector>

#include "host/EntryPoints.h"

namespace jnibridge {

// How many distinct entry points the trampolines can bind in one process.
inline constexpr std::size_t kTrampolineCapacity = 128;

// One record per entry of the table, in table order, ready for RegisterNatives.
// The names and signatures point into the table and the entry table module, so
// the table must outlive the records. Binding the same entry point again reuses
// its trampoline. Throws std::length_error past kTrampolineCapacity entry points.
std::vector<JNINativeMethod> nativeMethodsFor(const std::vector<entry::EntryPoint>& table);

}  // namespace jnibridge
