#include "presentation/EquationSprite.h"

#include "engine/core/Texture2D.h"

EquationSprite* EquationSprite::create(const std::string& file) {
    auto* sprite = new EquationSprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

// The equation is handed to the draw itself, so the next draw is back on add.
void EquationSprite::draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) {
    drawWithEquation(queue, nodeToWorld, blendEquation);
}
