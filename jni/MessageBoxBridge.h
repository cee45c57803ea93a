// The engine's message-box sink that hands each request to the host: a call of
// the host class's static showMessageBox(String title, String message) on the
// calling thread, attached to the VM for the call when it is not a Java thread.
#pragma once

#include <jni.h>

namespace jnibridge {

// The static method of the host class that receives the host commands, and its JNI signature.
inline constexpr const char* kShowMessageBoxName = "showMessageBox";
inline constexpr const char* kShowMessageBoxSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

// Sends message boxes to the static method of the class (a global reference,
// owned from now on); replaces an earlier binding.
void bindMessageBox(JNIEnv* env, JavaVM* vm, jclass hostClass, jmethodID showMessageBox);
// Restores the engine's default sink and drops the class reference.
void unbindMessageBox(JNIEnv* env);

}  // namespace jnibridge
