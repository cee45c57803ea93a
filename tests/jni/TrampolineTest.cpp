// The native-method trampolines, called through a real Java VM: a probe class
// declares one native method per argument kind, bound to recording functions.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestJvm.h"
#include "jni/HostBinding.h"

namespace {

using jni_test::javaString;

// What the recording functions last received.
struct Received {
    // Tells a function that was not called from one that received the same values again.
    int calls = 0;
    // Numbers are kept as text so that one vector serves every argument kind.
    std::vector<std::string> values;
    // Arrays stay in their own type, which can hold a null element apart from an empty string.
    HostStringArray head;
    HostStringArray tail;
};
// The entry points are plain functions with no object to write to, so what they receive goes into
// this global, which SetUp clears.
Received received;

void recordNone() { ++received.calls; }
void recordInteger(int value) {
    ++received.calls;
    received.values = {std::to_string(value)};
}
void recordIntegers(int first, int second) {
    ++received.calls;
    received.values = {std::to_string(first), std::to_string(second)};
}
void recordNumber(float value) {
    ++received.calls;
    // Gives six decimals, so 0.25 becomes "0.250000". The tests build their expected text the same
    // way.
    received.values = {std::to_string(value)};
}
void recordText(const std::string& value) {
    ++received.calls;
    received.values = {value};
}
// Fills only head; tail keeps whatever an earlier call left there.
void recordTexts(const HostStringArray& values) {
    ++received.calls;
    received.head = values;
}
void recordTextsCountTexts(const HostStringArray& head, int count, const HostStringArray& tail) {
    ++received.calls;
    received.head = head;
    received.values = {std::to_string(count)};
    received.tail = tail;
}
void recordTouch(int id, float x, float y) {
    ++received.calls;
    received.values = {std::to_string(id), std::to_string(x), std::to_string(y)};
}
void recordThrow(int) { throw std::runtime_error("the probe's entry point fails on purpose"); }

// Each name must match a native method of the probe class. The rows carry no JNI signature, so it
// has to follow from the function's type: two ints give (II)V.
const std::vector<entry::EntryPoint> kProbeTable = {
    {"none", entry::Function(&recordNone)},
    {"integer", entry::Function(&recordInteger)},
    {"integers", entry::Function(&recordIntegers)},
    {"number", entry::Function(&recordNumber)},
    {"text", entry::Function(&recordText)},
    {"texts", entry::Function(&recordTexts)},
    {"textsCountTexts", entry::Function(&recordTextsCountTexts)},
    {"touch", entry::Function(&recordTouch)},
};

class Trampolines : public jni_test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // Binding again for every test matters because one test points "integer" at a throwing
        // function; this puts the recording one back.
        ASSERT_EQ(jnibridge::bindHost(jni_test::testVm(), "jp/battle/probe/TrampolineProbe", kProbeTable),
                  JNI_VERSION_1_4);
        probe = findClass("jp/battle/probe/TrampolineProbe");
        ASSERT_NE(probe, nullptr);
        received = Received{};
    }

    template <class... Args>
    void call(const char* name, const char* signature, Args... args) {
        callStatic(probe, name, signature, args...);
    }

    // A new object array holds null everywhere, so elements without a value are simply left unset.
    jobjectArray stringArray(const std::vector<std::optional<std::u16string>>& elements) {
        jobjectArray array =
            env->NewObjectArray(static_cast<jsize>(elements.size()), findClass("java/lang/String"), nullptr);
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i]) env->SetObjectArrayElement(array, static_cast<jsize>(i), javaString(env, *elements[i]));
        return array;
    }

    // A local reference, valid only until TearDown pops the test's frame, hence looked up again
    // each time.
    jclass probe = nullptr;
};

// Arguments of one call all differ, as in 640 and 960, so a swapped pair would be noticed.
// received is not cleared between the calls, which is why the count ends at 5.
TEST_F(Trampolines, NumbersReachTheFunctionUnchanged) {
    call("none", "()V");
    EXPECT_EQ(received.calls, 1);
    call("integer", "(I)V", jint{-9999});
    EXPECT_EQ(received.values, std::vector<std::string>{"-9999"});
    call("integers", "(II)V", jint{640}, jint{960});
    EXPECT_EQ(received.values, (std::vector<std::string>{"640", "960"}));
    // The arguments travel through a C variadic call, so they are given the exact JNI types. A
    // jfloat is widened to double on the way, as JNI expects for F.
    call("number", "(F)V", jfloat{0.25f});
    EXPECT_EQ(received.values, std::vector<std::string>{std::to_string(0.25f)});
    call("touch", "(IFF)V", jint{3}, jfloat{320.5f}, jfloat{-1.0f});
    EXPECT_EQ(received.values, (std::vector<std::string>{"3", std::to_string(320.5f), std::to_string(-1.0f)}));
    EXPECT_EQ(received.calls, 5);
}

struct TextCase {
    const char* name;
    std::u16string java;
    std::string utf8;
};

TEST_F(Trampolines, StringsArriveAsStandardUtf8) {
    // The counts change with the text: six kana become 18 bytes, the emoji's two units become four
    // bytes, and a surrogate without its partner becomes the three bytes of U+FFFD. The NUL case
    // needs explicit lengths on both sides, 8 units and 8 bytes.
    const TextCase cases[] = {
        {"japanese", u"チェックキー", "\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\xE3\x82\xAD\xE3\x83\xBC"},
        {"emoji outside the BMP", u"\U0001F600!", "\xF0\x9F\x98\x80!"},
        {"embedded NUL", std::u16string(u"key\0tail", 8), std::string("key\0tail", 8)},
        {"unpaired surrogate", u"x\xD800", "x\xEF\xBF\xBD"},
        {"empty", u"", ""},
    };
    for (const TextCase& c : cases) {
        // Cleared for each case so that the count must be exactly 1 and an old value cannot pass
        // for a new one.
        received = Received{};
        call("text", "(Ljava/lang/String;)V", javaString(env, c.java));
        EXPECT_EQ(received.calls, 1) << c.name;
        EXPECT_EQ(received.values, std::vector<std::string>{c.utf8}) << c.name;
    }
}

// The function takes a reference to a string and has no way to receive null, so the call ends in
// the trampoline. callStatic also checks that no Java exception comes of it.
TEST_F(Trampolines, NullStringIsReportedAndTheFunctionNotCalled) {
    call("text", "(Ljava/lang/String;)V", static_cast<jstring>(nullptr));
    EXPECT_EQ(received.calls, 0);
}

TEST_F(Trampolines, StringArraysKeepNullElementsAndNullArraysAreEmpty) {
    call("texts", "([Ljava/lang/String;)V", stringArray({u"1", u"2.5", std::nullopt, u"\U0001F600"}));
    const HostStringArray expected = {"1", "2.5", std::nullopt, "\xF0\x9F\x98\x80"};
    EXPECT_EQ(received.head, expected);

    // Leaves a value that only a real call can remove, so an empty head proves that the function
    // ran with an empty array.
    received.head = {"stale"};
    call("texts", "([Ljava/lang/String;)V", static_cast<jobjectArray>(nullptr));
    EXPECT_EQ(received.calls, 2);
    EXPECT_TRUE(received.head.empty());
}

TEST_F(Trampolines, CountedArraysPassAllThreeArguments) {
    // The two arrays differ in length and content, so exchanging them would show. The null inside
    // the second keeps its position between "1" and "3".
    call("textsCountTexts", "([Ljava/lang/String;I[Ljava/lang/String;)V", stringArray({u"5", u"1"}), jint{3},
         stringArray({u"1", std::nullopt, u"3"}));
    EXPECT_EQ(received.head, (HostStringArray{"5", "1"}));
    EXPECT_EQ(received.values, std::vector<std::string>{"3"});
    EXPECT_EQ(received.tail, (HostStringArray{"1", std::nullopt, "3"}));
}

TEST_F(Trampolines, ExceptionOfTheFunctionStaysOnTheCppSide) {
    const std::vector<entry::EntryPoint> throwing = {{"integer", entry::Function(&recordThrow)}};
    // Replaces only the binding of "integer"; the other methods keep theirs from SetUp.
    ASSERT_EQ(jnibridge::bindHost(jni_test::testVm(), "jp/battle/probe/TrampolineProbe", throwing), JNI_VERSION_1_4);
    // Returning from this call is the test: an exception that left the native method would unwind
    // into the VM. The check inside callStatic adds that it is not turned into a Java exception
    // either.
    call("integer", "(I)V", jint{1});
}

}  // namespace
