// Writes a host script as JSON text that the host script reader reads back to
// the same script: one call or input event a line, floats in their shortest
// exact form, touches as touch events. JSON has no NaN or infinity: the
// floats of a script written are finite, as those of every script read.
#pragma once

#include <stdexcept>
#include <string>

#include "desktop/HostScript.h"

namespace desktop {

// A host script file that cannot be written; the text is one line.
class HostScriptWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string writeHostScript(const HostScript& script);

// Writes the script into `path`, whole or not at all (through a temporary
// file beside it). Relative resource and writable paths are rewritten
// relative to the file's own directory, as the reader takes them. Throws
// HostScriptWriteError.
void writeHostScriptFile(const HostScript& script, const std::string& path);

}  // namespace desktop
