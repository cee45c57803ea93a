/*
 * Builds a batch from a file or a texture. Creation ignores the false that initWithTexture()
 * returns for a null texture, so the caller still gets a node.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    return createWithTexture(TextureCache::shared().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    batch->initWithTexture(texture, capacity);
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    _texture = texture;
    // Capacity is no limit; further children just make the vector grow.
    _children.reserve(capacity);
    return texture != nullptr;
}

}  // namespace engine
