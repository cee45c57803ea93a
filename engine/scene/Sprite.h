// A textured quad: from a file (through the texture cache), a texture, a sprite frame, or empty.
#pragma once

#include <string>

#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A picture that cannot be found gives a sprite that draws nothing (with one
// warning); only an explicit initWithFile reports the failure. The quad shows
// the texture rectangle (pixels, origin top left of the picture); flips swap
// its texture coordinates; colour and opacity are its vertex colour. Inside a
// SpriteBatchNode the batch's blend function replaces the sprite's own.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Setting a texture resets the texture rectangle to the whole picture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip) { _flipX = flip; }
    void setFlipY(bool flip) { _flipY = flip; }
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
    // Sprites nested in this one draw with the blend function it inherits.
    const BlendFunc* blendForChildSprites() const override {
        return _parent ? _parent->blendForChildSprites() : nullptr;
    }

protected:
    // Draws the quad with the given blend equation (an ordinary sprite uses
    // add); a fully transparent sprite whose blend then leaves the picture as
    // it is draws nothing.
    void drawWithEquation(RenderQueue& queue, const AffineTransform& nodeToWorld, uint32_t equation);
    // Corner positions and texture coordinates of the quad in node space.
    void quad(Vec2 (&corners)[4], Vec2 (&texCoords)[4]) const;
    // The sprite's blend function, or its batch node's when it belongs to one.
    BlendFunc effectiveBlendFunc() const {
        const BlendFunc* inherited = blendForChildSprites();
        return inherited ? *inherited : _blend;
    }

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _flipX = false;
    bool _flipY = false;
    BlendFunc _blend = BlendFunc::normal();
};

}  // namespace engine
