/*
 * Keeps one result URL for the whole process; the native entry point replaces it through the
 * setter and reports a refused empty value as a problem.
 */
#include "pvp/PvPResultUrl.h"

#include "host/EntryPointGuard.h"
#include "host/EntryPoints.h"

namespace pvp {

namespace {
// Built on the first call, so it is ready even during static initialization.
std::string& storedUrl() {
    static std::string url = kDefaultResultUrl;
    return url;
}
}  // namespace

const std::string& resultUrl() { return storedUrl(); }

bool setResultUrl(const std::string& url) {
    if (url.empty()) return false;
    storedUrl() = url;
    return true;
}

}  // namespace pvp

void nativeSetPvPResultUrl(const std::string& url) {
    host::guardEntryPoint("nativeSetPvPResultUrl", [&] {
        if (!pvp::setResultUrl(url))
            host::reportEntryPointProblem("nativeSetPvPResultUrl", "the result URL must not be empty; it is kept");
    });
}
