/*
 * Starts one Java VM on the first call to testVm and keeps it for the rest of the process. What
 * the VM prints passes through recordOutput into a string guarded by a mutex, and takeVmOutput
 * hands it over and empties it. SetUp discards earlier output and opens a local reference frame;
 * TearDown closes the frame and fails the test if a warning was printed in between. SetUp only
 * looks up the JNIEnv and does not attach, so tests have to run on the thread that started the VM.
 */
#include "TestJvm.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

// A Java VM in an AddressSanitizer build: the VM handles its own SIGSEGV (it
// uses faults for null checks and safepoints), and what it still holds at
// exit is not a leak of the module.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0:handle_segv=0"; }
#endif

namespace jni_test {

namespace {

// Room for the references a test creates in loops; the VM's JNI checks can warn when a frame
// outgrows its capacity, and TearDown turns a warning into a failure.
constexpr jint kLocalFrameCapacity = 512;

std::mutex outputMutex;
std::string output;

jint JNICALL recordOutput(FILE* stream, const char* format, va_list args) {
    // Formatting uses up a va_list, and the arguments are needed again for the real stream below,
    // so the buffer is filled from a copy.
    va_list copy;
    va_copy(copy, args);
    char buffer[2048];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard<std::mutex> lock(outputMutex);
        // vsnprintf returns the length the full text would have, not what it wrote. A message of
        // 3000 characters therefore adds the 2047 that fit and not bytes beyond the buffer.
        output.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
    return std::vfprintf(stream, format, args);
}

JavaVM* startVm() {
    // The option below points into this string, so it has to live until the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + BATTLE_TEST_CLASS_PATH;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&recordOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know makes the start fail and is not silently skipped, so the JNI
    // checks cannot go missing unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java VM for the JNI tests\n");
        std::abort();
    }
    return vm;
}

}  // namespace

JavaVM* testVm() {
    // A local static is initialized once even when several threads arrive together, which keeps to
    // the limit of one VM per process.
    static JavaVM* vm = startVm();
    return vm;
}

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    // Reading and emptying happen under one lock, so text printed by another thread in between is
    // not lost.
    return std::exchange(output, std::string());
}

// The length is passed along, so embedded NULs and unpaired surrogates reach Java unchanged.
jstring javaString(JNIEnv* env, std::u16string_view units) {
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::u16string unitsOf(JNIEnv* env, jstring text) {
    if (!text) return u"(null)";
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return units;
}

void JvmTest::SetUp() {
    testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->PushLocalFrame(kLocalFrameCapacity), JNI_OK);
    takeVmOutput();
}

void JvmTest::TearDown() {
    // Pending exceptions are dealt with before the frame is popped, and the output is read last so
    // that warnings from both steps count.
    expectNoException();
    env->PopLocalFrame(nullptr);
    const std::string printed = takeVmOutput();
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << "the VM's JNI checks warned:\n" << printed;
}

jclass JvmTest::findClass(const char* name) {
    jclass cls = env->FindClass(name);
    if (!cls) {
        // A failed lookup leaves its own exception pending. Clearing it keeps further JNI calls
        // legal and the failure reported once.
        env->ExceptionClear();
        ADD_FAILURE() << "class " << name << " is not on the test VM's class path";
    }
    return cls;
}

void JvmTest::expectNoException() {
    if (!env->ExceptionCheck()) return;
    // Printing the exception also clears it, so no separate clear is needed.
    env->ExceptionDescribe();
    ADD_FAILURE() << "a Java exception is pending";
}

}  // namespace jni_test
