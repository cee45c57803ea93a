/*
 * One table pairs each text name with its shape; parsing and listing both walk it, so a new row
 * reaches both.
 */
#include "tools/assetgen/Shape.h"

#include <array>
#include <utility>

namespace assetgen {

namespace {

// The size must match the rows: a larger one would leave pairs with an empty name that parse as
// Shape::Rect.
constexpr std::array<std::pair<std::string_view, Shape>, 13> kShapes = {{
    {"rect", Shape::Rect},
    {"frame", Shape::Frame},
    {"circle", Shape::Circle},
    {"ring", Shape::Ring},
    {"bar", Shape::Bar},
    {"button", Shape::Button},
    {"banner", Shape::Banner},
    {"gradient", Shape::Gradient},
    {"glow", Shape::Glow},
    {"star", Shape::Star},
    {"burst", Shape::Burst},
    {"pointer", Shape::Pointer},
    {"pointer-up", Shape::PointerUp},
}};

}  // namespace

std::optional<Shape> parseShape(std::string_view text) {
    // Exact, case-sensitive match.
    for (const auto& [name, shape] : kShapes)
        if (name == text) return shape;
    return std::nullopt;
}

std::string shapeNames() {
    std::string names;
    for (const auto& [name, shape] : kShapes) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace assetgen
