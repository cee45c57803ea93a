// Reading Java strings and string arrays into the module's types, and making
// Java strings. A null result with no Java exception pending means
// the Java reference was null; with one pending, the JVM failed (out of memory)
// and the caller must return to Java without touching the module.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/EntryPoints.h"

namespace jnibridge {

// The string's text as UTF-8; nullopt for a null reference or a JVM failure.
std::optional<std::string> readString(JNIEnv* env, jstring text);
// The array's elements, null elements as nullopt; a null array is empty.
// nullopt only when the JVM failed.
std::optional<HostStringArray> readStringArray(JNIEnv* env, jobjectArray array);
// A new local Java string of these UTF-16 units; null (with an exception
// pending) when the JVM failed.
jstring newJavaString(JNIEnv* env, std::u16string_view units) noexcept;

}  // namespace jnibridge
