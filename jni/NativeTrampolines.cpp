#include "jni/NativeTrampolines.h"

#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "host/EntryPointGuard.h"
#include "jni/JavaStrings.h"

namespace jnibridge {

namespace {

// A JNI native function cannot carry data, so each bound entry point gets a
// slot, and each slot number is compiled into its own trampoline instance.
struct Slots {
    std::array<entry::EntryPoint, kTrampolineCapacity> entries{};
    std::size_t used = 0;
};

Slots& slots() {
    static Slots s;
    return s;
}

std::size_t slotFor(const entry::EntryPoint& point) {
    Slots& s = slots();
    for (std::size_t i = 0; i < s.used; ++i)
        if (std::strcmp(s.entries[i].name, point.name) == 0 && s.entries[i].function == point.function) return i;
    if (s.used == kTrampolineCapacity)
        throw std::length_error("more than " + std::to_string(kTrampolineCapacity) +
                                " native methods: raise kTrampolineCapacity");
    s.entries[s.used] = point;
    return s.used++;
}

// How one C++ parameter type arrives from Java and is converted.
template <class Param>
struct JavaArg;

template <>
struct JavaArg<int> {
    using Java = jint;
    static std::optional<int> read(JNIEnv*, jint value) { return value; }
};

template <>
struct JavaArg<float> {
    using Java = jfloat;
    static std::optional<float> read(JNIEnv*, jfloat value) { return value; }
};

template <>
struct JavaArg<const std::string&> {
    using Java = jstring;
    static std::optional<std::string> read(JNIEnv* env, jstring value) { return readString(env, value); }
};

template <>
struct JavaArg<const HostStringArray&> {
    using Java = jobjectArray;
    static std::optional<HostStringArray> read(JNIEnv* env, jobjectArray value) { return readStringArray(env, value); }
};

// Converts the arguments left to right and stops at the first that fails:
// after a JVM failure no further JNI call may be made.
template <class Param>
auto readInOrder(JNIEnv* env, typename JavaArg<Param>::Java value, bool& failed)
    -> decltype(JavaArg<Param>::read(env, value)) {
    if (failed) return std::nullopt;
    auto converted = JavaArg<Param>::read(env, value);
    failed = !converted;
    return converted;
}

template <class Function>
struct Trampoline;

template <class... Params>
struct Trampoline<void (*)(Params...)> {
    using Function = void (*)(Params...);

    template <std::size_t Slot>
    static void native(JNIEnv* env, jclass, typename JavaArg<Params>::Java... args) {
        call(env, slots().entries[Slot], args...);
    }

    static void call(JNIEnv* env, const entry::EntryPoint& point, typename JavaArg<Params>::Java... args) noexcept {
        try {
            bool failed = false;
            // Braced initialisation evaluates the conversions left to right.
            std::tuple<decltype(readInOrder<Params>(env, args, failed))...> values{
                readInOrder<Params>(env, args, failed)...};
            if (failed) {
                // A pending exception (out of memory) goes back to the Java caller as it is.
                if (!env->ExceptionCheck())
                    host::reportEntryPointProblem(point.name, "a string argument is null; call ignored");
                return;
            }
            std::apply([&](auto&... value) { std::get<Function>(point.function)(*value...); }, values);
        } catch (const std::exception& e) {
            host::reportEntryPointProblem(point.name, e.what());
        } catch (...) {
            host::reportEntryPointProblem(point.name, "unknown exception");
        }
    }
};

template <class Function, std::size_t... Slot>
constexpr auto trampolinesOf(std::index_sequence<Slot...>) {
    return std::array{&Trampoline<Function>::template native<Slot>...};
}

void* trampolineFor(const entry::Function& function, std::size_t slot) {
    return std::visit(
        [slot](auto fn) {
            static constexpr auto table = trampolinesOf<decltype(fn)>(std::make_index_sequence<kTrampolineCapacity>());
            return reinterpret_cast<void*>(table[slot]);
        },
        function);
}

}  // namespace

std::vector<JNINativeMethod> nativeMethodsFor(const std::vector<entry::EntryPoint>& table) {
    std::vector<JNINativeMethod> methods;
    methods.reserve(table.size());
    for (const entry::EntryPoint& point : table) {
        const std::size_t slot = slotFor(point);
        methods.push_back({const_cast<char*>(point.name), const_cast<char*>(entry::jniSignature(point.function)),
                           trampolineFor(point.function, slot)});
    }
    return methods;
}

}  // namespace jnibridge
