// One line of an assets.manifest file.
#pragma once

#include <vector>

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Diagnostic.h"
#include "tools/assetgen/NamePattern.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

enum class AssetKind {
    Picture,  // drawn: PNG, or JPEG on black
    Sound,    // a tone: WAV, or Ogg Vorbis
    Font,     // a copy of the installed Japanese font
    Remote,   // names the code builds for downloads: nothing is generated
};

struct PictureLook {
    int width = 0;
    int height = 0;
    Colour colour;
    Shape shape = Shape::Rect;

    bool operator==(const PictureLook&) const = default;
};

struct Tone {
    double seconds = 0;
    double hz = 0;

    bool operator==(const Tone&) const = default;
};

struct ManifestEntry {
    AssetKind kind = AssetKind::Picture;
    NamePattern name;
    std::vector<std::vector<int>> fieldValues;  // the values of each number field, in order
    PictureLook picture;                        // pictures only
    Tone tone;                                  // sounds only
    SourceLocation where;
};

}  // namespace assetgen
