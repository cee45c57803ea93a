// Draws a placeholder picture's shape in its colour.
#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ManifestEntry.h"

namespace assetgen {

// Paints `look.shape` in `look.colour` over the whole canvas, edges smoothed.
void paintShape(Canvas& canvas, const PictureLook& look);

// The colour of the shape's outlines: darker for light colours, lighter for dark ones.
Colour outlineColour(Colour colour);

}  // namespace assetgen
