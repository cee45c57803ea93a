// The module writes one line on standard error for each argument it rejects,
// as a host's log wants; under the fuzzer, which feeds it little else, those
// lines would bury its own. Called from LLVMFuzzerInitialize, this adds
// -close_fd_mask=2 to the command line (unless one is given): libFuzzer then
// closes the target's standard error and keeps its own reports and the
// sanitizers' on a copy of it.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

inline void quietModule(int* argc, char*** argv) {
    static char quiet[] = "-close_fd_mask=2";
    static std::vector<char*> arguments;
    for (int i = 0; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).starts_with("-close_fd_mask=")) return;
        arguments.push_back((*argv)[i]);
    }
    arguments.push_back(quiet);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

}  // namespace fuzz
