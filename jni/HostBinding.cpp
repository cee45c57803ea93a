/*
 * Connects one Java class to the module in a fixed order: look up the class, find its callback
 * method, register the native methods, then hand a global class reference to the message-box
 * bridge. A failure at one of these steps goes through the same helper, which leaves a Java error
 * pending and gives JNI_ERR. Unbinding reverses just the message-box part.
 */
#include "jni/HostBinding.h"

#include <cstdio>
#include <exception>
#include <string>

#include "jni/MessageBoxBridge.h"
#include "jni/NativeTrampolines.h"

namespace jnibridge {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;

// Raises the load failure in Java; falls back to standard error when even that fails.
jint fail(JNIEnv* env, const char* reason) noexcept {
    // A failed lookup leaves its own exception pending, and FindClass must not be called in that
    // state.
    env->ExceptionClear();
    std::string text;
    try {
        text = std::string("libbattle cannot bind to its host: ") + reason;
    } catch (...) {
        // Out of memory: the bare reason still says what is wrong.
    }
    const char* message = text.empty() ? reason : text.c_str();
    jclass error = env->FindClass("java/lang/UnsatisfiedLinkError");
    if (!error || env->ThrowNew(error, message) != 0) std::fprintf(stderr, "%s\n", message);
    return JNI_ERR;
}

// Registers one method at a time, so that a missing one can be named.
jint registerAll(JNIEnv* env, jclass cls, const char* hostClass, const std::vector<entry::EntryPoint>& table) {
    for (const JNINativeMethod& method : nativeMethodsFor(table)) {
        if (env->RegisterNatives(cls, &method, 1) != JNI_OK) {
            env->ExceptionClear();
            // Takes back the methods registered in earlier rounds, so a failed load does not leave
            // the class half bound.
            env->UnregisterNatives(cls);
            const std::string reason = std::string(hostClass) + " does not declare the native method " +
                                       method.name + " with the JNI signature " + method.signature;
            return fail(env, reason.c_str());
        }
    }
    return JNI_OK;
}

jint bind(JNIEnv* env, JavaVM* vm, const char* hostClass, const std::vector<entry::EntryPoint>& table) {
    jclass cls = env->FindClass(hostClass);
    if (!cls) {
        const std::string reason = "the renderer class " + std::string(hostClass) +
                                   " was not found (the library is built for the class named by BATTLE_HOST_CLASS)";
        return fail(env, reason.c_str());
    }
    jmethodID showMessageBox = env->GetStaticMethodID(cls, kShowMessageBoxName, kShowMessageBoxSignature);
    if (!showMessageBox) {
        const std::string reason = std::string(hostClass) + " has no static void " + kShowMessageBoxName +
                                   "(String title, String message) to receive the host commands";
        return fail(env, reason.c_str());
    }
    // Registration comes before the global reference, so a missing method leaves no global
    // reference to release.
    if (registerAll(env, cls, hostClass, table) != JNI_OK) return JNI_ERR;
    // A local reference ends with this native call; the global one keeps the class loaded, and
    // with it the method ID valid.
    auto global = static_cast<jclass>(env->NewGlobalRef(cls));
    env->DeleteLocalRef(cls);
    if (!global) return fail(env, "out of memory");
    bindMessageBox(env, vm, global, showMessageBox);
    return kJniVersion;
}

}  // namespace

jint bindHost(JavaVM* vm, const char* hostClass, const std::vector<entry::EntryPoint>& table) noexcept {
    JNIEnv* env = nullptr;
    // Without an environment no Java exception can be raised, so this failure is told on standard
    // error.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        std::fprintf(stderr, "libbattle cannot bind to its host: the Java VM does not offer JNI 1.4\n");
        return JNI_ERR;
    }
    // String building and the trampoline capacity check can throw, and an exception leaving this
    // noexcept function would end the process.
    try {
        return bind(env, vm, hostClass, table);
    } catch (const std::exception& e) {
        return fail(env, e.what());
    } catch (...) {
        return fail(env, "unknown exception");
    }
}

void unbindHost(JavaVM* vm) noexcept {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) unbindMessageBox(env);
}

}  // namespace jnibridge
