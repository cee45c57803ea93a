// The files of the pack: every manifest line expanded to the names it
// declares, each name once.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Diagnostic.h"
#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

struct PackAsset {
    std::string name;  // path inside the pack
    AssetKind kind = AssetKind::Picture;
    PictureLook picture;
    Tone tone;
    std::vector<SourceLocation> declaredAt;  // every line that declares it, in reading order
};

// The pack's files sorted by name. A name may be declared by several lines
// (shared pictures in several folders) when they agree; lines that give the
// same name a different kind, look or tone are appended to `problems`.
// Remote entries declare no file.
std::vector<PackAsset> listPackAssets(const std::vector<ManifestEntry>& entries, Diagnostics& problems);

}  // namespace assetgen
