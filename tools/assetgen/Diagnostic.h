// Problems found in manifests, reported as "file:line: message".
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct SourceLocation {
    std::string file;
    int line = 0;

    // "file:line", or "file" for a problem with the whole file (line 0).
    std::string text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
};

struct Diagnostic {
    SourceLocation where;
    std::string message;

    std::string text() const { return where.text() + ": " + message; }
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace assetgen
