/*
 * Carries an engine message box to Java: the engine calls the sink, which converts both texts to
 * UTF-16, gets an environment for the current thread and calls the stored static method. The
 * stored VM, class and method ID are one process-wide binding, set before the sink is installed
 * and cleared after it is removed. Failures on the way are reported and the message is dropped, so
 * the engine's caller gets no exception.
 */
#include "jni/MessageBoxBridge.h"

#include <exception>
#include <string>
#include <string_view>

#include "engine/base/MessageBox.h"
#include "host/EntryPointGuard.h"
#include "jni/JavaStrings.h"
#include "jni/Utf16.h"

namespace jnibridge {

namespace {

struct Binding {
    JavaVM* vm = nullptr;
    jclass hostClass = nullptr;
    jmethodID showMessageBox = nullptr;
};

Binding& binding() {
    static Binding b;
    return b;
}

// The JNIEnv of the calling thread, attaching it for the lifetime of this object when needed.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        const jint status = vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4);
        // Just a thread attached here is detached later; detaching one that the VM or other code
        // attached would pull its environment from under it.
        if (status == JNI_EDETACHED) {
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK)
                attached_ = true;
            else
                env_ = nullptr;
        } else if (status != JNI_OK) {
            env_ = nullptr;
        }
    }
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

void callHost(JNIEnv* env, const Binding& b, std::u16string_view title, std::u16string_view message) noexcept {
    jstring javaTitle = newJavaString(env, title);
    // If the title failed, an exception is pending and NewString must not be called again.
    jstring javaMessage = javaTitle ? newJavaString(env, message) : nullptr;
    if (javaMessage) env->CallStaticVoidMethod(b.hostClass, b.showMessageBox, javaTitle, javaMessage);
    // Covers a failed title, a failed message and an exception thrown by the Java method alike.
    if (env->ExceptionCheck()) {
        // Prints the exception with its stack trace and clears it.
        env->ExceptionDescribe();
        host::reportEntryPointProblem(kShowMessageBoxName, "a Java exception was raised; the host command is lost");
    }
    // Freed by hand, since a native thread that stays attached may not return to Java to release
    // its local references.
    if (javaMessage) env->DeleteLocalRef(javaMessage);
    if (javaTitle) env->DeleteLocalRef(javaTitle);
}

void deliver(const std::string& title, const std::string& message) {
    const Binding& b = binding();
    if (!b.vm) return;
    // The only allocations, made before any JNI state changes.
    const std::u16string titleUnits = utf16FromUtf8(title);
    const std::u16string messageUnits = utf16FromUtf8(message);
    ThreadEnv thread(b.vm);
    JNIEnv* env = thread.get();
    if (!env) {
        host::reportEntryPointProblem(kShowMessageBoxName,
                                      "this thread cannot attach to the Java VM; a host command is lost");
        return;
    }
    // A Java exception already pending on this thread is kept aside for the
    // call and raised again afterwards, so neither is lost.
    jthrowable pending = env->ExceptionOccurred();
    if (pending) env->ExceptionClear();
    callHost(env, b, titleUnits, messageUnits);
    if (pending) {
        env->Throw(pending);
        env->DeleteLocalRef(pending);
    }
}

void sink(const std::string& title, const std::string& message) noexcept {
    try {
        deliver(title, message);
    } catch (const std::exception& e) {
        host::reportEntryPointProblem(kShowMessageBoxName, e.what());
    }
}

}  // namespace

void bindMessageBox(JNIEnv* env, JavaVM* vm, jclass hostClass, jmethodID showMessageBox) {
    Binding& b = binding();
    // Drops the class of the earlier binding before its handle is overwritten, or that global
    // reference would leak.
    if (b.hostClass) env->DeleteGlobalRef(b.hostClass);
    b = Binding{vm, hostClass, showMessageBox};
    engine::MessageBox::setSink(&sink);
}

void unbindMessageBox(JNIEnv* env) {
    // The sink goes first, so a later message box does not reach the cleared binding.
    engine::MessageBox::setSink(nullptr);
    Binding& b = binding();
    if (b.hostClass) env->DeleteGlobalRef(b.hostClass);
    b = Binding{};
}

}  // namespace jnibridge
