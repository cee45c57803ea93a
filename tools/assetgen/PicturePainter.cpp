/*
 * Builds a picture in two layers on a new canvas: first the shape, then the file's base name
 * lettered over it. The look's shape and size limit the lettering, and the luminance of its colour
 * picks black or white ink with the opposite edge.
 */
#include "tools/assetgen/PicturePainter.h"

#include <algorithm>

#include "tools/assetgen/ShapePainter.h"

namespace assetgen {

namespace {

constexpr int kLargestLabel = 48;
// Empty space kept between the label and the picture's edge.
constexpr int kLabelMargin = 2;

// "effects/baku_01_02.png" is labelled "baku_01_02".
std::string labelFor(const std::string& name) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    // Without a dot, npos as the length below keeps everything too.
    std::string label = name.substr(name.find_last_of('/') + 1);
    return label.substr(0, label.find_last_of('.'));
}

// Banners carry large lettering; round shapes keep it off their rim.
LabelBox boxFor(const PictureLook& look) {
    float share = 1.0f;
    if (look.shape == Shape::Circle || look.shape == Shape::Ring || look.shape == Shape::Star ||
        look.shape == Shape::Burst || look.shape == Shape::Glow)
        share = 0.8f;
    return {int(look.width * share) - 2 * kLabelMargin, look.height - 2 * kLabelMargin};
}

int largestLabel(const PictureLook& look) {
    float share = look.shape == Shape::Banner ? 0.6f : 0.4f;
    // A height of 60 allows 36 on a banner and 24 on other shapes.
    return std::min(kLargestLabel, int(look.height * share));
}

}  // namespace

Canvas paintPicture(const std::string& name, const PictureLook& look, const LabelFont& font) {
    Canvas canvas(look.width, look.height);
    paintShape(canvas, look);
    const bool light = luminance(look.colour) >= 0.55f;
    const Colour ink = light ? Colour{0, 0, 0} : Colour{255, 255, 255};
    const Colour edge = light ? Colour{255, 255, 255} : Colour{0, 0, 0};
    font.write(canvas, labelFor(name), largestLabel(look), boxFor(look), ink, edge);
    return canvas;
}

}  // namespace assetgen
