// Fuzzes the host script reader: any text is either read or refused with a
// HostScriptError; nothing else may escape and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desktop/HostScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        desktop::parseHostScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const desktop::HostScriptError&) {
    }
    return 0;
}
