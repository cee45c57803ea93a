/*
 * Turns a picture, or a rectangle of one, into a textured quad and queues it for drawing. The
 * factories and init methods end by storing a texture and passing a rectangle to setTextureRect,
 * which also makes the rectangle's size the node's content size. Drawing works from these two:
 * quad derives corners and texture coordinates, and drawWithEquation moves the corners to world
 * space and queues them with the sprite's colour and effective blend function.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {
// A sprite that failed to find its picture is still a valid, empty sprite.
template <class Init>
Sprite* createEmptyOnFailure(Init init) {
    auto* sprite = new Sprite();
    init(*sprite);
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createEmptyOnFailure([&](Sprite& s) { s.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createEmptyOnFailure([&](Sprite& s) { s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createEmptyOnFailure([&](Sprite& s) { s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createEmptyOnFailure([&](Sprite& s) { s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    // A null frame is still passed on below and ends as an empty sprite.
    if (!frame) logWarningOnce("no sprite frame named \"" + name + "\"");
    return createWithSpriteFrame(frame);
}

Sprite::Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

bool Sprite::init() {
    setTexture(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    setTexture(texture);
    return texture != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    return texture != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    // This must follow setTexture, which resets the rectangle to the whole picture. Without a
    // texture the rectangle stays empty, and so does the content size.
    if (texture) setTextureRect(rect);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setDisplayFrame(frame);
    // A frame that has no texture counts as a failure too, although the sprite has then taken over
    // the frame's rectangle and size.
    return frame != nullptr && frame->getTexture() != nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    setTextureRect(texture ? Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(nullptr);
        return;
    }
    // The texture is stored directly because setTexture would first size the node to the whole
    // picture.
    _texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares contents, so a different frame object with the same texture and rectangle also
    // matches.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::quad(Vec2 (&corners)[4], Vec2 (&texCoords)[4]) const {
    float w = _rect.size.width, h = _rect.size.height;
    corners[0] = Vec2(0, 0);
    corners[1] = Vec2(w, 0);
    corners[2] = Vec2(0, h);
    corners[3] = Vec2(w, h);
    // Pixels become fractions of the texture: x from 32 to 64 in a texture 128 wide gives left
    // 0.25 and right 0.5. Without a usable size the coordinates stay 0, which avoids dividing by
    // zero.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (_texture && _texture->getPixelsWide() > 0 && _texture->getPixelsHigh() > 0) {
        float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
        left = _rect.minX() / tw;
        right = _rect.maxX() / tw;
        top = _rect.minY() / th;
        bottom = _rect.maxY() / th;
    }
    if (_flipX) std::swap(left, right);
    if (_flipY) std::swap(top, bottom);
    // Node y grows upwards and picture y downwards, so the corners at y 0 take the bottom
    // coordinate.
    texCoords[0] = Vec2(left, bottom);
    texCoords[1] = Vec2(right, bottom);
    texCoords[2] = Vec2(left, top);
    texCoords[3] = Vec2(right, top);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    drawWithEquation(queue, nodeToWorld, gl::FUNC_ADD);
}

void Sprite::drawWithEquation(RenderQueue& queue, const AffineTransform& nodeToWorld, uint32_t equation) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    BlendFunc blend = effectiveBlendFunc();
    // Opacity 0 alone is not enough to skip the quad, since some blends change the target even
    // with a transparent source.
    if (_opacity == 0 && blend.ignoresTransparentSource(equation)) return;
    Vec2 corners[4], texCoords[4];
    quad(corners, texCoords);
    for (Vec2& corner : corners) corner = nodeToWorld.apply(corner);
    queue.drawQuad(_texture.get(), corners, texCoords, Color4B{_color.r, _color.g, _color.b, _opacity}, blend,
                   equation);
}

}  // namespace engine
