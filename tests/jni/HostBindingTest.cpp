// Binding the module to a host class through a real Java VM: the real entry
// table on the Java host's BattleRenderer, and the clean failures when the
// class, its callback or one of its native methods is missing.
#include <gtest/gtest.h>

#include <string>

#include "TestJvm.h"
#include "engine/base/String.h"
#include "host/EntryPoints.h"
#include "host/HostGlobals.h"
#include "jni/HostBinding.h"
#include "jni/Utf16.h"

namespace {

using jni_test::javaString;

constexpr const char* kRenderer = "jp/battle/host/BattleRenderer";

class HostBinding : public jni_test::JvmTest {
protected:
    // Binds the table to the class, expecting failure, and returns the message
    // of the UnsatisfiedLinkError that the failure leaves pending.
    std::string failureOf(const char* hostClass, const std::vector<entry::EntryPoint>& table) {
        // The helper returns a string, and ASSERT macros work only in functions returning void,
        // hence EXPECT here and a readable text for the case without an exception.
        EXPECT_EQ(jnibridge::bindHost(jni_test::testVm(), hostClass, table), JNI_ERR);
        jthrowable error = env->ExceptionOccurred();
        if (!error) return "no exception pending";
        // Must come before the class lookup and the getMessage call, because JNI allows only a few
        // functions while an exception is pending. The local reference in error stays valid after
        // the clear.
        env->ExceptionClear();
        EXPECT_TRUE(env->IsInstanceOf(error, findClass("java/lang/UnsatisfiedLinkError")));
        auto message = static_cast<jstring>(
            callObject(error, "java/lang/Throwable", "getMessage", "()Ljava/lang/String;"));
        return jnibridge::utf8FromUtf16(jni_test::unitsOf(env, message));
    }
};

TEST_F(HostBinding, RealEntryPointsReceiveExactUtf8AndNullElements) {
    ASSERT_EQ(jnibridge::bindHost(jni_test::testVm(), kRenderer, entry::all()), JNI_VERSION_1_4);
    jclass renderer = findClass(kRenderer);
    ASSERT_NE(renderer, nullptr);

    // The explicit lengths carry the text past its embedded NUL. The key is 5 UTF-16 units, since
    // the emoji takes two, and 9 bytes of standard UTF-8: 3, 1, 4 and 1. JNI's own modified UTF-8
    // would write the NUL as two bytes and the emoji as six.
    callStatic(renderer, "nativeSetChkKey", "(Ljava/lang/String;)V",
               javaString(env, std::u16string(u"鍵\0\U0001F511x", 5)));
    ASSERT_NE(i_ChkKey, nullptr);
    EXPECT_EQ(i_ChkKey->getText(), std::string("\xE9\x8D\xB5\0\xF0\x9F\x94\x91x", 9));

    // A value no element contains, so an untouched arg2 can be told from one overwritten with 0.
    i_EnemyBall_arg2 = 42.0f;
    // The array starts out filled with null and index 2 is never set, so that element reaches the
    // native side as null.
    jobjectArray values = env->NewObjectArray(4, findClass("java/lang/String"), nullptr);
    env->SetObjectArrayElement(values, 0, javaString(env, u"7"));
    env->SetObjectArrayElement(values, 1, javaString(env, u"2.5"));
    env->SetObjectArrayElement(values, 3, javaString(env, u"3"));
    callStatic(renderer, "nativeSetEnemyBallParam", "([Ljava/lang/String;)V", values);
    EXPECT_EQ(i_EnemyBall_Type, 7);
    EXPECT_EQ(i_EnemyBall_arg1, 2.5f);
    EXPECT_EQ(i_EnemyBall_arg2, 42.0f) << "the null element must arrive as absent";
    EXPECT_EQ(i_EnemyBall_arg3, 3.0f);
    // The module's state is global to the process, so the key set here is dropped before other
    // tests run.
    setNull();
}

TEST_F(HostBinding, UnknownHostClassFailsTheLoadNamingIt) {
    // The class lookup is the first step that can fail. The message must name both the class asked
    // for and BATTLE_HOST_CLASS.
    const std::string message = failureOf("jp/battle/host/NoSuchRenderer", entry::all());
    EXPECT_NE(message.find("jp/battle/host/NoSuchRenderer was not found"), std::string::npos) << message;
    EXPECT_NE(message.find("BATTLE_HOST_CLASS"), std::string::npos) << message;
}

TEST_F(HostBinding, ClassWithoutTheCallbackFailsTheLoad) {
    // This class exists in every VM but has neither the callback nor the native methods. That the
    // message speaks of the callback shows that it is looked up before the native methods.
    const std::string message = failureOf("java/lang/Object", entry::all());
    EXPECT_NE(message.find("has no static void showMessageBox(String title, String message)"), std::string::npos)
        << message;
}

TEST_F(HostBinding, MissingNativeMethodFailsTheLoadNamingIt) {
    // Gets past the class and callback checks and fails at the table. In the signature, (II)V is a
    // method taking two ints and returning void, so the message tells a Java developer exactly
    // what to declare.
    const std::string message = failureOf("jp/battle/probe/CallbackOnly", entry::all());
    EXPECT_NE(message.find("does not declare the native method nativeInit with the JNI signature (II)V"),
              std::string::npos)
        << message;
}

}  // namespace
