// The library's load hooks: the JVM calls them when the host loads and unloads libbattle.so.
#include <jni.h>

#include "host/EntryPoints.h"
#include "jni/HostBinding.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return jnibridge::bindHost(vm, BATTLE_HOST_CLASS, entry::all());
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) { jnibridge::unbindHost(vm); }
