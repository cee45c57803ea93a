#include "webimage/TextArgument.h"

#include <cstring>

#include "host/HostChannel.h"

bool isTextGiven(const TextArgument& text, const char* sourceFile, const char* operation, int line) {
    if (!text.missing()) return true;
    // The file's own name: the build machine's folders mean nothing to the host.
    const char* slash = std::strrchr(sourceFile, '/');
    host::reportAssertError(slash ? slash + 1 : sourceFile, operation, line);
    return false;
}
