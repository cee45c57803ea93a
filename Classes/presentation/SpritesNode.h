// A node that lays a few sprites out in rows of three within its content size.
#pragma once

#include <cstddef>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class SpritesNode : public engine::Node {
public:
    static SpritesNode* create(engine::Size size);
    using engine::Node::init;
    bool init(engine::Size size);

    void addSprite(engine::Sprite* sprite);
    void addSpriteWithRedraw(engine::Sprite* sprite);
    // Removes the sprite from the row and from the node, with cleanup.
    void removeSprite(engine::Sprite* sprite);
    void removeSpriteWithRedraw(engine::Sprite* sprite);
    // An index past the end removes nothing.
    void removeSpriteIndex(size_t index);
    // Spreads the sprites evenly: up to three in a row, rows from the top.
    void redraw();

    // The sprites in display order.
    engine::RefPtr<engine::Array> sprites;
};
