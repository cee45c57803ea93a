// Many sprites of one texture drawn together with the batch's blend function.
#pragma once

#include <string>

#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// Child sprites (and sprites nested in them) draw with the batch's blend
// function; consecutive quads of the batch's texture reach the backend in one
// call. A child with another texture or its own blend equation still draws,
// in its own call.
class SpriteBatchNode : public Node {
public:
    // A picture that cannot be read gives a batch without texture (one warning);
    // its children still draw with their own textures.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    // False when `texture` is null.
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }
    const BlendFunc* blendForChildSprites() const override { return &_blend; }

    static constexpr unsigned kDefaultCapacity = 29;

private:
    RefPtr<Texture2D> _texture;
    BlendFunc _blend = BlendFunc::normal();
};

}  // namespace engine
