#include "host/EntryPointGuard.h"

#include <cstdio>
#include <cstring>

namespace host {

namespace {
// Problems may quote host input; a long quote would flood the log.
constexpr size_t kMaxProblemLength = 200;
}  // namespace

void reportEntryPointProblem(const char* entryPoint, const char* problem) noexcept {
    size_t length = std::strlen(problem);
    int shown = static_cast<int>(length < kMaxProblemLength ? length : kMaxProblemLength);
    std::fprintf(stderr, "%s: %.*s%s\n", entryPoint, shown, problem, length > kMaxProblemLength ? "..." : "");
}

}  // namespace host
