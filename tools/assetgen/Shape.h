// The shapes a placeholder picture can take.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assetgen {

enum class Shape {
    Rect,      // the whole picture in the colour (1x1 pictures, swatches, backgrounds)
    Frame,     // a rounded border around a faint inside (window frames, panels)
    Circle,    // a disc with an outline (balls, icons, lamps)
    Ring,      // a circle's outline only (markers, locks)
    Bar,       // a rounded horizontal capsule (gauges)
    Button,    // a rounded, shaded rectangle (menu buttons)
    Banner,    // a rounded plate with large lettering (messages, titles)
    Gradient,  // the colour fading in from the top edge to the bottom edge
    Glow,      // a soft round light (particles, flashes)
    Star,      // a five-pointed star
    Burst,     // a many-pointed explosion with a bright core
    Pointer,   // an arrow pointing down, its tip at the bottom centre
    PointerUp, // an arrow pointing up, its tip at the top centre
};

std::optional<Shape> parseShape(std::string_view text);
// Every shape's name, for error messages.
std::string shapeNames();

}  // namespace assetgen
