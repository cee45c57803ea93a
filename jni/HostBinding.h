// Binds the module to the host's renderer class: the entry points of the table
// become its native methods, and the engine's message boxes go to its static
// showMessageBox(String title, String message).
#pragma once

#include <jni.h>

#include <vector>

#include "host/EntryPoints.h"

namespace jnibridge {

// Returns the JNI version the module needs, or JNI_ERR with a Java
// UnsatisfiedLinkError pending that says what is missing (the class, the
// callback or a native method), so that the library load fails cleanly.
jint bindHost(JavaVM* vm, const char* hostClass, const std::vector<entry::EntryPoint>& table) noexcept;
// Undoes the message-box binding when the library is unloaded.
void unbindHost(JavaVM* vm) noexcept;

}  // namespace jnibridge
