// Named sprite frames: a texture and the rectangle of it to show.
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// Holds its texture through a RefPtr, so the texture stays usable after a cache has dropped it.
// Both values are fixed at construction, and the rectangle is not checked against the texture's
// size.
class SpriteFrame : public Ref {
public:
    // The result is autoreleased; retain it or add it to the cache to keep it.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    SpriteFrame(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

}  // namespace engine
