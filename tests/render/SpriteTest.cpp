// Sprites and sprite batches as the backend receives them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "render/RecordingSceneTest.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;
namespace gl = engine::gl;

// Inherits the running scene and the recording backend, so a test adds nodes, runs frames and
// reads what arrived.
class SpriteTest : public render_test::RecordingSceneTest {
protected:
    // Makes an opaque white picture in memory, so sizes and texture coordinates follow from w and
    // h alone and no asset is needed.
    static engine::Texture2D* texture(int w, int h) {
        return engine::Texture2D::createWithImage(render_test::solidImage(w, h, {255, 255, 255, 255}));
    }

};

// A sprite that draws with the subtract equation, as a game subclass would.
class SubtractSprite : public engine::Sprite {
public:
    // Overrides the whole draw step, because the equation is an argument of the draw call and not
    // a property set on the sprite.
    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override {
        drawWithEquation(queue, nodeToWorld, gl::FUNC_SUBTRACT);
    }
};

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneWarning) {
    // Two sprites share this name and must cause one warning between them. A name already asked
    // for earlier in the process could upset that count.
    std::string picture = render_test::freshName("render-test-missing", ".png");
    std::string frameName = render_test::freshName("render-test-no-frame", "");
    ::testing::internal::CaptureStderr();
    // Creation runs inside the stderr capture, so the warnings have to come from these calls and
    // not from the frames drawn later.
    engine::Sprite* first = engine::Sprite::create(picture);
    engine::Sprite* second = engine::Sprite::create(picture);
    engine::Sprite* framed = engine::Sprite::createWithSpriteFrameName(frameName);
    std::string warnings = ::testing::internal::GetCapturedStderr();

    for (engine::Sprite* sprite : {first, second, framed}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), engine::Size());
        scene->addChild(sprite);
    }
    // The sprites are in the scene by now, so an empty draw list shows that a sprite without a
    // texture hands nothing to the backend.
    frames(2);
    EXPECT_TRUE(backend->draws.empty());
    EXPECT_EQ(render_test::linesMentioning(warnings, picture), 1) << warnings;
    EXPECT_EQ(render_test::linesMentioning(warnings, frameName), 1) << warnings;

    engine::Sprite* explicitInit = engine::Sprite::create();
    engine::setWarningsQuiet(true);
    // Unlike create(), which still returned a usable sprite, initWithFile reports the failure to
    // its caller. The quiet flag outlives the call, so it is switched back at once.
    EXPECT_FALSE(explicitInit->initWithFile(picture));
    engine::setWarningsQuiet(false);
}

TEST_F(SpriteTest, SettingATextureResetsTheRectToTheWholePicture) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture(8, 4), engine::Rect(2, 1, 4, 2));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(2, 1, 4, 2));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 2));
    // The new picture has another size, so a kept rect would show up: 4x2 at (2, 1) must become
    // 16x10 at the origin.
    sprite->setTexture(texture(16, 10));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 16, 10));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 10));
    // Without a texture there is no picture to measure, so the content size falls back to zero.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size());
}

TEST_F(SpriteTest, QuadCarriesRectTextureCoordinatesFlipsColourAndBlend) {
    // Rect (2, 1, 4, 2) of an 8x4 picture: u from 0.25 to 0.75, v from 0.25 (top) to 0.75.
    struct Case { bool flipX, flipY; float left, right, top, bottom; };
    // A flip swaps texture coordinates and leaves the corners where they are, which is why one
    // pair of position checks serves all four rows.
    const Case cases[] = {
        {false, false, 0.25f, 0.75f, 0.25f, 0.75f},
        {true, false, 0.75f, 0.25f, 0.25f, 0.75f},
        {false, true, 0.25f, 0.75f, 0.75f, 0.25f},
        {true, true, 0.75f, 0.25f, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // Takes out the sprite of the previous case. Left in place, it would add its own quad to
        // the frame and break the counts below.
        scene->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture(8, 4), engine::Rect(2, 1, 4, 2));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setPosition(Vec2(100, 200));
        sprite->setColor({10, 20, 30});
        sprite->setOpacity(40);
        sprite->setBlendFunc(engine::BlendFunc::additive());
        scene->addChild(sprite);
        frames(1);
        // The list holds the latest frame's draws, so each round sees one. The assertion also
        // guards the indexing that follows.
        ASSERT_EQ(backend->draws.size(), 1u);
        const auto& draw = backend->draws[0];
        ASSERT_EQ(draw.vertices.size(), 4u);
        EXPECT_EQ(draw.blend, engine::BlendFunc::additive());
        EXPECT_EQ(draw.equation, gl::FUNC_ADD);
        // Bottom-left, bottom-right, top-left, top-right around the anchor at (100, 200).
        EXPECT_EQ(draw.vertices[0].position, Vec2(98, 199));
        // The rect is 4x2 and the anchor is its centre, so the corners lie 2 across and 1 up or
        // down: x from 98 to 102, y from 199 to 201.
        EXPECT_EQ(draw.vertices[3].position, Vec2(102, 201));
        EXPECT_EQ(draw.vertices[0].texCoord, Vec2(c.left, c.bottom));
        EXPECT_EQ(draw.vertices[1].texCoord, Vec2(c.right, c.bottom));
        EXPECT_EQ(draw.vertices[2].texCoord, Vec2(c.left, c.top));
        EXPECT_EQ(draw.vertices[3].texCoord, Vec2(c.right, c.top));
        // The colour arrives unscaled: opacity 40 becomes the alpha and does not darken 10, 20,
        // 30.
        EXPECT_EQ(draw.vertices[2].color, (engine::Color4B{10, 20, 30, 40}));
    }
}

TEST_F(SpriteTest, SpriteFramesShowTheirRect) {
    engine::Texture2D* sheet = texture(32, 32);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(sheet, engine::Rect(16, 0, 8, 8));
    engine::SpriteFrameCache::shared().addSpriteFrame(frame, "ball_1");

    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("ball_1");
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    // Same sheet, other rect: the first frame must stop counting as displayed although the texture
    // has not changed.
    sprite->setDisplayFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 4, 4)));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
}

TEST_F(SpriteTest, BatchChildrenDrawInOneCallWithTheBatchBlend) {
    engine::Texture2D* sheet = texture(16, 16);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(sheet);
    batch->setBlendFunc(engine::BlendFunc::additive());
    scene->addChild(batch);
    for (int i = 0; i < 50; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(sheet, engine::Rect(0, 0, 8, 8));
        sprite->setPosition(Vec2(float(i * 10), 100));
        // The sprite's own blend is overridden by the batch's.
        sprite->setBlendFunc({gl::ONE, gl::ZERO});
        batch->addChild(sprite);
    }
    frames(1);
    ASSERT_EQ(backend->draws.size(), 1u);
    // Each sprite is a quad of 4 vertices and 6 indices, so 50 sprites give 200 vertices and 300
    // indices.
    EXPECT_EQ(backend->draws[0].vertices.size(), 200u);
    EXPECT_EQ(backend->draws[0].indexCount, 300);
    EXPECT_EQ(backend->draws[0].blend, engine::BlendFunc::additive());
    EXPECT_EQ(backend->uploads, 1);

    // A child with its own blend equation is drawn by itself, and so is one with another texture.
    auto* subtract = new SubtractSprite();
    subtract->initWithTexture(sheet);
    // Gives the reference that came with new to the pool, so the test has nothing to release
    // itself.
    subtract->autorelease();
    batch->addChild(subtract, 0);
    batch->addChild(engine::Sprite::createWithTexture(texture(2, 2)), 0);
    // This sprite uses the sheet again but comes after the two odd ones. Joining the first fifty
    // would put it beneath them, so it needs a draw of its own: fifty, subtract, other texture,
    // sheet, four in all.
    batch->addChild(engine::Sprite::createWithTexture(sheet), 0);
    frames(1);
    ASSERT_EQ(backend->draws.size(), 4u);
    EXPECT_EQ(backend->draws[1].equation, gl::FUNC_SUBTRACT);
    EXPECT_EQ(backend->draws[1].vertices.size(), 4u);
    EXPECT_NE(backend->draws[2].texture, backend->draws[0].texture);
    EXPECT_EQ(backend->draws[3].texture, backend->draws[0].texture);
}

TEST_F(SpriteTest, TexturesUploadOncePerBackendAndFreeTheirHandles) {
    {
        // Holds the texture through the change of backend and the removal of the sprites, until
        // the block ends.
        engine::RefPtr<engine::Texture2D> shared(texture(4, 4));
        for (int i = 0; i < 3; ++i) scene->addChild(engine::Sprite::createWithTexture(shared.get()));
        frames(2);
        EXPECT_EQ(backend->uploads, 1);
        EXPECT_EQ(backend->textures.size(), 1u);

        auto replacement = std::make_unique<render_test::RecordingBackend>();
        auto* second = replacement.get();
        engine::Director::getInstance()->setRenderBackend(std::move(replacement));
        // The director now owns the new backend and has replaced the old one, so the fixture's
        // pointer must follow before anything reads it.
        backend = second;
        frames(1);
        // Handles belong to one backend: the same texture object has to be uploaded again for the
        // new one.
        EXPECT_EQ(second->uploads, 1);
        scene->removeAllChildren();
    }
    // Leaving the block dropped the test's own reference, but autoreleased objects wait in the
    // pool. Draining it lets the texture go, and with it the handle.
    engine::AutoreleasePool::current().drain();
    EXPECT_TRUE(backend->textures.empty());
}

}  // namespace
