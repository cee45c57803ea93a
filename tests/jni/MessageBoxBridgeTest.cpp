// The engine's message boxes reaching the Java host's static callback through
// a real Java VM: UTF-8-correct text, any calling thread, and a failing
// callback or a pending exception that leave the VM in a sound state.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestJvm.h"
#include "engine/base/MessageBox.h"
#include "host/EntryPoints.h"
#include "host/HostChannel.h"
#include "jni/HostBinding.h"

namespace {

constexpr const char* kRenderer = "jp/battle/host/BattleRenderer";
// The dollar sign joins a nested class to its outer class in the binary name JNI expects.
constexpr const char* kCommand = "jp/battle/host/BattleRenderer$Command";
constexpr const char* kProbe = "jp/battle/probe/TrampolineProbe";

// Holds the UTF-16 units as Java had them, so comparisons are exact and do not pass through
// another conversion. The defaulted equality lets whole vectors be compared.
struct Command {
    std::u16string title;
    std::u16string message;
    bool operator==(const Command&) const = default;
};

class MessageBoxBridge : public jni_test::JvmTest {
protected:
    // The base goes first, since it fetches env and opens the local frame. Recorded message boxes
    // are shared by the whole process, so those of earlier tests are dropped.
    void SetUp() override {
        JvmTest::SetUp();
        engine::MessageBox::clearRecorded();
    }

    // Each test binds for itself because the target class differs. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void bind(const char* hostClass, const std::vector<entry::EntryPoint>& table) {
        ASSERT_EQ(jnibridge::bindHost(jni_test::testVm(), hostClass, table), JNI_VERSION_1_4);
    }

    // What BattleRenderer has recorded since the last call.
    std::vector<Command> rendererCommands() {
        jobject taken = callStaticObject(findClass(kRenderer), "takeCommands", "()Ljava/util/List;");
        std::vector<Command> commands;
        jmethodID size = env->GetMethodID(findClass("java/util/List"), "size", "()I");
        // callObject handles only methods that return objects, so the int call is made directly
        // and needs its own exception check.
        const jint count = env->CallIntMethod(taken, size);
        expectNoException();
        // Each round leaves six local references, three objects and three classes looked up by
        // callObject. They are released together when TearDown pops the frame.
        for (jint i = 0; i < count; ++i) {
            jobject item = callObject(taken, "java/util/List", "get", "(I)Ljava/lang/Object;", i);
            auto title = static_cast<jstring>(callObject(item, kCommand, "title", "()Ljava/lang/String;"));
            auto message = static_cast<jstring>(callObject(item, kCommand, "message", "()Ljava/lang/String;"));
            commands.push_back({jni_test::unitsOf(env, title), jni_test::unitsOf(env, message)});
        }
        return commands;
    }

    std::u16string probeTitles() {
        auto titles = static_cast<jstring>(callStaticObject(findClass(kProbe), "takeTitles", "()Ljava/lang/String;"));
        return jni_test::unitsOf(env, titles);
    }
};

TEST_F(MessageBoxBridge, ErrorDialogArrivesAsJapaneseText) {
    bind(kRenderer, entry::all());
    host::showErrorCode(204);
    // show takes the message first and the title second, the reverse of Command. The message is 8
    // bytes of UTF-8 and 6 UTF-16 units, because the emoji goes from four bytes to two units; the
    // NUL in the middle must not cut it short.
    engine::MessageBox::show(std::string("\xF0\x9F\x98\x80 a\0b", 8), "battleLogAppend");
    const std::vector<Command> expected = {
        {u"エラーコード204", u"エラーが発生しました。OKを押下してください。"},
        {u"battleLogAppend", std::u16string(u"\U0001F600 a\0b", 6)},
    };
    EXPECT_EQ(rendererCommands(), expected);
}

TEST_F(MessageBoxBridge, IllFormedUtf8ArrivesWithReplacementCharacters) {
    bind(kRenderer, entry::all());
    // The byte FF cannot occur in UTF-8. It alone becomes U+FFFD, and the letters on both sides
    // are kept.
    engine::MessageBox::show("a\xFFz", "t");
    EXPECT_EQ(rendererCommands(), (std::vector<Command>{{u"t", u"a\uFFFDz"}}));
}

TEST_F(MessageBoxBridge, ThreadOutsideTheVmIsAttachedForTheCallAndDetachedAfter) {
    bind(kRenderer, entry::all());
    // Starts as the opposite of the expected answer, so the result can only come from the worker.
    jint statusAfter = JNI_OK;
    std::thread worker([&] {
        engine::MessageBox::show("from a native thread", "battleLogAppend");
        JNIEnv* unused = nullptr;
        // Attachment belongs to a thread, so the question has to be asked on the worker itself,
        // after the message box returns.
        statusAfter = jni_test::testVm()->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_4);
    });
    // Joining first makes statusAfter and the recorded command readable here without a race.
    worker.join();
    EXPECT_EQ(statusAfter, JNI_EDETACHED);
    EXPECT_EQ(rendererCommands(), (std::vector<Command>{{u"battleLogAppend", u"from a native thread"}}));
}

TEST_F(MessageBoxBridge, ExceptionOfTheCallbackIsClearedAndLaterMessagesArrive) {
    // The empty table binds no native method; only the class's callback is needed for message
    // boxes.
    bind(kProbe, {});
    engine::MessageBox::show("m", "throw");
    EXPECT_FALSE(env->ExceptionCheck());
    engine::MessageBox::show("m", "after");
    // Only the second title is there: the throwing call recorded nothing and did not disturb the
    // next one.
    EXPECT_EQ(probeTitles(), u"after");
}

TEST_F(MessageBoxBridge, ExceptionPendingBeforeTheRequestIsKept) {
    bind(kProbe, {});
    jclass illegalState = findClass("java/lang/IllegalStateException");
    // Leaves an exception pending, a state in which JNI does not allow Java methods to be called.
    // The callback can run only if the exception is set aside and then raised again afterwards.
    env->ThrowNew(illegalState, "pending before the message box");
    engine::MessageBox::show("m", "delivered");
    // The exception is taken and cleared before the checks, because probeTitles calls Java and
    // TearDown fails a test that leaves one pending.
    jthrowable pending = env->ExceptionOccurred();
    env->ExceptionClear();
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(env->IsInstanceOf(pending, illegalState));
    EXPECT_EQ(probeTitles(), u"delivered");
}

}  // namespace
