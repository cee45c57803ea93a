// Reads assets.manifest files. Each line is one of
//   picture NAME [VALUES...] WIDTHxHEIGHT COLOUR SHAPE
//   sound   NAME [VALUES...] SECONDS HZ
//   font    NAME
//   remote  NAME
// with one VALUES list per number field of NAME; a '#' that starts a line or
// stands alone as a word starts a comment. README.md beside this file has the
// whole format.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/Diagnostic.h"
#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

// The entries of manifest text read from `fileLabel`; every malformed line is
// skipped and appended to `problems`.
std::vector<ManifestEntry> parseManifest(std::string_view text, const std::string& fileLabel, Diagnostics& problems);

// The same for a file; a file that cannot be read is one problem at line 0.
std::vector<ManifestEntry> readManifestFile(const std::filesystem::path& path, Diagnostics& problems);

}  // namespace assetgen
