/*
 * Keeps sprite frames under names in one map shared by the whole process. The map retains each
 * frame and the frame retains its texture, so removing a name releases both unless something else
 * holds them.
 */
#include "engine/core/SpriteFrameCache.h"

#include "engine/core/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect) : _texture(texture), _rect(rect) {}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

// A null frame removes the name, and a name already in use gets the new frame.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        _frames[name] = frame;
    else
        _frames.erase(name);
}

// The pointer is borrowed: a caller that keeps it beyond the entry's removal has to retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { _frames.clear(); }

}  // namespace engine
