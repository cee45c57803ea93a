// The one Java VM of the JNI test program (a process can create only one),
// started on first use with the host jar and the probe classes on its class
// path and JNI argument checking on, and a fixture that holds each test to
// the VM's JNI checks.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <string_view>

namespace jni_test {

JavaVM* testVm();
// What the VM has printed (its JNI check warnings included) since the last call.
std::string takeVmOutput();

// A new local Java string of exactly these UTF-16 units.
jstring javaString(JNIEnv* env, std::u16string_view units);
// The UTF-16 units of a Java string.
std::u16string unitsOf(JNIEnv* env, jstring text);

// Gives each test the main thread's JNIEnv and a local reference frame of its
// own; fails the test when the VM's JNI checks warned or an exception is left.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The class, or a test failure naming it.
    jclass findClass(const char* name);
    // Fails the test when the last call raised a Java exception (and clears it).
    void expectNoException();

    template <class... Args>
    void callStatic(jclass cls, const char* name, const char* signature, Args... args) {
        jmethodID method = env->GetStaticMethodID(cls, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env->CallStaticVoidMethod(cls, method, args...);
        expectNoException();
    }
    template <class... Args>
    jobject callStaticObject(jclass cls, const char* name, const char* signature, Args... args) {
        jmethodID method = env->GetStaticMethodID(cls, name, signature);
        EXPECT_NE(method, nullptr) << name << signature;
        jobject result = method ? env->CallStaticObjectMethod(cls, method, args...) : nullptr;
        expectNoException();
        return result;
    }
    template <class... Args>
    jobject callObject(jobject target, const char* cls, const char* name, const char* signature, Args... args) {
        jmethodID method = env->GetMethodID(findClass(cls), name, signature);
        EXPECT_NE(method, nullptr) << name << signature;
        jobject result = method ? env->CallObjectMethod(target, method, args...) : nullptr;
        expectNoException();
        return result;
    }

    JNIEnv* env = nullptr;
};

}  // namespace jni_test
