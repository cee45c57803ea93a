// One call of a host script: an entry point of the module with arguments of
// the entry point's own types, checked when the script is read.
#pragma once

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "host/EntryPoints.h"

namespace picojson {
class value;
}

namespace desktop {

// A host script that cannot be run as written; the text is one line naming
// where the fault is and what was expected.
class HostScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments an entry point of kind F takes, as values.
template <class F>
struct ArgumentsOf;
template <class... A>
struct ArgumentsOf<void (*)(A...)> {
    using type = std::tuple<std::decay_t<A>...>;
};

template <class V>
struct ArgumentsForEveryKind;
template <class... F>
struct ArgumentsForEveryKind<std::variant<F...>> {
    using type = std::variant<typename ArgumentsOf<F>::type...>;
};

// Holds the alternative that matches the kind of the call's entry point.
using CallArguments = ArgumentsForEveryKind<entry::Function>::type;

struct HostCall {
    const entry::EntryPoint* entryPoint = nullptr;
    CallArguments arguments;

    const char* name() const { return entryPoint->name; }
};

// Reads a call written as a JSON array: the entry point's name, then its
// arguments. `where` names the call in errors, e.g. "calls[12]".
HostCall readHostCall(const picojson::value& call, const std::string& where);

// Calls the entry point with the call's arguments.
void invoke(const HostCall& call);

}  // namespace desktop
