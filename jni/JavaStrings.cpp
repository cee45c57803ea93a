/*
 * Copies Java text into UTF-8 strings owned by the module and builds Java strings from UTF-16,
 * going through full UTF-16 units in both directions. The array reader calls the string reader per
 * element, and two scope guards hand borrowed characters and local references back to the JVM on
 * early returns too.
 */
#include "jni/JavaStrings.h"

#include <limits>

#include "jni/Utf16.h"

namespace jnibridge {

namespace {

// Releases the characters of GetStringChars on every path out.
class StringChars {
public:
    StringChars(JNIEnv* env, jstring text) : env_(env), text_(text), chars_(env->GetStringChars(text, nullptr)) {}
    ~StringChars() {
        if (chars_) env_->ReleaseStringChars(text_, chars_);
    }
    StringChars(const StringChars&) = delete;
    StringChars& operator=(const StringChars&) = delete;

    const jchar* get() const { return chars_; }

private:
    JNIEnv* env_;
    jstring text_;
    const jchar* chars_;
};

// Deletes a local reference on every path out, so long arrays do not fill the
// local reference table.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

}  // namespace

std::optional<std::string> readString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    // The length is needed because the characters of GetStringChars need not end in a zero.
    const jsize length = env->GetStringLength(text);
    StringChars chars(env, text);
    if (!chars.get()) return std::nullopt;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    const auto* units = reinterpret_cast<const char16_t*>(chars.get());
    return utf8FromUtf16(std::u16string_view(units, static_cast<std::size_t>(length)));
}

std::optional<HostStringArray> readStringArray(JNIEnv* env, jobjectArray array) {
    HostStringArray values;
    if (!array) return values;
    const jsize length = env->GetArrayLength(array);
    values.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        // One reference per round: without the guard, an array of 10000 strings would hold 10000
        // local references until the native method returns.
        LocalRef element(env, env->GetObjectArrayElement(array, i));
        if (env->ExceptionCheck()) return std::nullopt;
        if (!element.get()) {
            // Keeps the element's place, so {"a", null, "b"} gives three entries with the middle
            // one empty.
            values.emplace_back(std::nullopt);
            continue;
        }
        std::optional<std::string> text = readString(env, static_cast<jstring>(element.get()));
        // The element is not null here, so an empty result can mean just a JVM failure.
        if (!text) return std::nullopt;
        values.emplace_back(std::move(*text));
    }
    return values;
}

jstring newJavaString(JNIEnv* env, std::u16string_view units) noexcept {
    // NewString takes a signed 32-bit length; a larger size would turn negative or be cut in the
    // cast below.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        env->ThrowNew(env->FindClass("java/lang/OutOfMemoryError"), "text too long for a Java string");
        return nullptr;
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace jnibridge
