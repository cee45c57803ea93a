/*
 * Keeps each sprite both as a child and in an array whose order decides its place in the grid.
 * Adding and removing change the two together, but positions change only in redraw, so a plain add
 * or remove needs a redraw afterwards.
 */
#include "presentation/SpritesNode.h"

#include "engine/scene/Sprite.h"

namespace {
constexpr size_t kSpritesPerRow = 3;
// With a full row the columns sit at quarters of the width.
constexpr float kFullRowStep = 0.25f;
}  // namespace

SpritesNode* SpritesNode::create(engine::Size size) { return engine::createWithInit<SpritesNode>(size); }

bool SpritesNode::init(engine::Size size) {
    setContentSize(size);
    sprites = engine::Array::create();
    return true;
}

void SpritesNode::addSprite(engine::Sprite* sprite) {
    if (!sprite) return;
    sprites->addObject(sprite);
    addChild(sprite);
}

void SpritesNode::addSpriteWithRedraw(engine::Sprite* sprite) {
    addSprite(sprite);
    redraw();
}

void SpritesNode::removeSprite(engine::Sprite* sprite) {
    if (!sprite || !sprites->containsObject(sprite)) return;
    // Holds the sprite while the array and then the node let go of it, so that removeChild still
    // gets a live object.
    engine::RefPtr<engine::Sprite> keep(sprite);
    sprites->removeObject(sprite);
    removeChild(sprite, true);
}

void SpritesNode::removeSpriteWithRedraw(engine::Sprite* sprite) {
    removeSprite(sprite);
    redraw();
}

void SpritesNode::removeSpriteIndex(size_t index) { removeSprite(sprites->at<engine::Sprite>(index)); }

void SpritesNode::redraw() {
    size_t count = sprites->count();
    if (count == 0) return;
    engine::Size size = getContentSize();
    size_t rows = (count + kSpritesPerRow - 1) / kSpritesPerRow;
    // One or two sprites share the whole width; from three on, a short last row keeps the quarter
    // columns too. Five sprites in 400 by 300 put the fifth in row 2, column 2, at (200, 100).
    float stepX = count < kSpritesPerRow ? size.width / float(count + 1) : size.width * kFullRowStep;
    float stepY = size.height / float(rows + 1);
    for (size_t i = 1; i <= count; ++i) {
        size_t row = (i + kSpritesPerRow - 1) / kSpritesPerRow;
        size_t column = i % kSpritesPerRow == 0 ? kSpritesPerRow : i % kSpritesPerRow;
        auto* sprite = sprites->at<engine::Sprite>(i - 1);
        sprite->setPosition(stepX * float(column), size.height - float(row) * stepY);
    }
}
