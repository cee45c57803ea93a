// A sprite that draws with its own blend equation (add, subtract or reverse subtract).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/RenderBackend.h"
#include "engine/scene/Sprite.h"

class EquationSprite : public engine::Sprite {
public:
    // An empty sprite when the picture cannot be found, like Sprite::create.
    static EquationSprite* create(const std::string& file);

    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override;

    // The graphics library's blend equation used while this sprite is drawn.
    uint32_t blendEquation = engine::gl::FUNC_ADD;
};
