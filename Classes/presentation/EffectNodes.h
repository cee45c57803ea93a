// Building blocks of the battle effects: pictures and labels made the same way
// by every effect, the action that ends an effect node's life, and the
// effects' draws from the module's random source.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

class OutlinedLabel;

namespace effect_nodes {

// The picture `name` from the battle's picture cache at `point`, drawn
// normally; a picture that cannot be read draws nothing.
engine::Sprite* picture(const char* name, engine::Vec2 point);
// The same picture drawn additively (source alpha, one).
engine::Sprite* additivePicture(const char* name, engine::Vec2 point);

// The last action of an effect: `node` leaves whatever parent it has, with
// clean-up. The action holds the node until it runs.
engine::FiniteTimeAction* removal(engine::Node* node);

// A random whole number 0 .. count - 1; 0 when count is below 1.
int randomBelow(int count);

// An outlined label of `text` at `size`: the face in the element's colour,
// the copy behind it in the element's edge colour.
OutlinedLabel* elementLabel(const std::string& text, float size, int element);

}  // namespace effect_nodes
