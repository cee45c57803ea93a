// Whether a name that the code uses is declared by a manifest.
#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

// `usedName` is a file name or a printf pattern as the code spells it. It is
// declared when a line names it exactly, when it is one of the names a
// pattern line expands to ("baku_03_02.png"), when it is a pattern whose
// every field is the same field of a pattern line and whose literal digits
// are values of that line ("baku_%02d_01.png"), or when it matches a remote
// line, whose %s fields stand for any text and number fields for any digits.
bool isDeclared(const std::vector<ManifestEntry>& entries, std::string_view usedName);

}  // namespace assetgen
