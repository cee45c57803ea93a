// What a frame hands to the backend: frames with drawing off, nodes that
// cannot show, batch blends as the tree changes, transforms after each setter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::BlendFunc;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;
namespace gl = engine::gl;

// The source adds nothing itself and only scales what is behind it: 100 under a channel of 128
// becomes 50. Alpha has no part in the colour, which is why a multiply sprite at opacity 0 still
// has to be drawn.
constexpr BlendFunc kMultiply{gl::ZERO, gl::SRC_COLOR};

// Counts the frames begun on it besides recording the draws.
class CountingBackend : public render_test::RecordingBackend {
public:
    int framesBegun = 0;
    // The base call must stay, since the recording that drawsOf reads is done there.
    void beginFrame(engine::Color4B clear) override {
        ++framesBegun;
        RecordingBackend::beginFrame(clear);
    }
};

// A node that counts how often the frame asks it to draw.
class DrawProbe : public engine::Node {
public:
    static DrawProbe* create() { return engine::createWithInit<DrawProbe>(); }
    // Hands nothing to the queue, so a probe in the scene never adds to the recorded draws.
    void draw(engine::RenderQueue&, const engine::AffineTransform&) override { ++draws; }
    int draws = 0;
};

// Runs an empty scene on a recording backend. Tests add nodes to `scene`, step time with frames(),
// then look up what a sprite drew by its texture handle.
class FrameDrawingTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<CountingBackend>();
        // The raw pointer is taken before the move, because the director owns the backend from
        // then on. It is valid until TearDown replaces the backend.
        backend = owned.get();
        engine::Director::getInstance()->setRenderBackend(std::move(owned));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The director is one shared instance, so drawing left off by a test would carry over into
        // the next one.
        engine::Director::getInstance()->setDrawingEnabled(true);
        EngineTest::TearDown();
        // The backend goes last, after the engine's own teardown, so it still exists while the
        // scene is taken down.
        engine::Director::getInstance()->setRenderBackend(nullptr);
    }
    // A 10x10 sprite of its own texture, so its draws can be told apart.
    static Sprite* square() {
        return Sprite::createWithTexture(
            engine::Texture2D::createWithImage(render_test::solidImage(10, 10, {255, 255, 255, 255})));
    }
    // The draws of the last frame that used `sprite`'s texture.
    std::vector<const render_test::RecordingBackend::Draw*> drawsOf(Sprite* sprite) {
        // The result points into the backend's own list, so it must be used before another frame
        // is run.
        std::vector<const render_test::RecordingBackend::Draw*> found;
        void* handle = sprite->getTexture()->handleFor(*backend);
        for (const auto& draw : backend->draws)
            if (draw.texture == handle) found.push_back(&draw);
        return found;
    }
    // The bounding box of the vertices `sprite` drew in the last frame.
    Rect drawnBox(Sprite* sprite) {
        auto draws = drawsOf(sprite);
        // No draw, or more than one, gives a box of negative size, which matches no expected box
        // and fails the comparison without reading a missing entry.
        if (draws.size() != 1) return Rect(-1, -1, -1, -1);
        // The bounds start inside out, so the first vertex replaces all four of them.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const engine::Vertex& v : draws[0]->vertices) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }

    CountingBackend* backend = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(FrameDrawingTest, FramesWithDrawingOffWalkNothingWhileTheSceneMovesOn) {
    DrawProbe* probe = DrawProbe::create();
    scene->addChild(probe);
    Sprite* mover = square();
    mover->setPosition(Vec2(100, 100));
    // With the anchor at the corner, the left edge of the drawn box equals the node's x, so
    // position and drawing can be compared directly.
    mover->setAnchorPoint(Vec2(0, 0));
    scene->addChild(mover);
    frames(1);  // dt 0 after the restart
    EXPECT_EQ(probe->draws, 1);
    mover->runAction(engine::MoveBy::create(1, Vec2(60, 0)));

    engine::Director::getInstance()->setDrawingEnabled(false);
    frames(30);
    EXPECT_EQ(probe->draws, 1);
    EXPECT_EQ(backend->framesBegun, 1);
    // The move covers 60 units in one second, one unit a frame. The first frame after runAction
    // only starts the action, so 30 frames give 100 + 29 = 129. Drawing is off, yet actions must
    // keep running.
    EXPECT_NEAR(mover->getPositionX(), 129, 0.01f);

    engine::Director::getInstance()->setDrawingEnabled(true);
    frames(1);
    EXPECT_EQ(probe->draws, 2);
    EXPECT_EQ(backend->framesBegun, 2);
    // The first frame drawn again shows the position reached meanwhile plus its own step, 129 + 1
    // = 130, and not the place where drawing stopped.
    EXPECT_NEAR(drawnBox(mover).minX(), 130, 0.01f);
}

TEST_F(FrameDrawingTest, NodesThatCannotShowAreNotDrawn) {
    struct Case {
        const char* what;
        std::function<void(Sprite*)> hide;
        // What is expected of the hidden sprite itself and of its untouched child. The two differ
        // for opacity, which hides the node alone, while visibility and zero scale take the whole
        // subtree with them.
        bool parentDrawn, childDrawn;
    };
    // At opacity 0 a normal or additive blend leaves the background as it was, so the draw can be
    // dropped. Opacity 1 is the lowest value that still has to be drawn.
    const Case cases[] = {
        {"shown", [](Sprite*) {}, true, true},
        {"invisible: nor its children", [](Sprite* s) { s->setVisible(false); }, false, false},
        {"zero x scale: nor its children", [](Sprite* s) { s->setScaleX(0); }, false, false},
        {"zero y scale: nor its children", [](Sprite* s) { s->setScaleY(0); }, false, false},
        // Opacity does not cascade: the child still shows.
        {"opacity 0", [](Sprite* s) { s->setOpacity(0); }, false, true},
        {"opacity 0, additive",
         [](Sprite* s) {
             s->setOpacity(0);
             s->setBlendFunc(BlendFunc::additive());
         },
         false, true},
        // A multiply darkens whatever the alpha.
        {"opacity 0, multiply",
         [](Sprite* s) {
             s->setOpacity(0);
             s->setBlendFunc(kMultiply);
         },
         true, true},
        {"opacity 1", [](Sprite* s) { s->setOpacity(1); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is emptied first, so the nodes of the previous case cannot add draws to this
        // one.
        scene->removeAllChildren();
        Sprite* parent = square();
        Sprite* child = square();
        parent->addChild(child);
        parent->setPosition(Vec2(100, 100));
        // Only the parent is changed, so whatever happens to the child comes from the parent's
        // state.
        c.hide(parent);
        scene->addChild(parent);
        frames(1);
        EXPECT_EQ(drawsOf(parent).size(), c.parentDrawn ? 1u : 0u);
        EXPECT_EQ(drawsOf(child).size(), c.childDrawn ? 1u : 0u);
    }
}

// One small tree is moved from an additive batch to a multiply batch and then under a plain node,
// with a frame after each change. A blend remembered from an earlier parent would show up as a
// wrong recorded blend.
TEST_F(FrameDrawingTest, SpritesDrawWithTheBlendOfTheBatchTheyAreInNow) {
    engine::SpriteBatchNode* additiveBatch = engine::SpriteBatchNode::createWithTexture(nullptr);
    additiveBatch->setBlendFunc(BlendFunc::additive());
    engine::SpriteBatchNode* multiplyBatch = engine::SpriteBatchNode::createWithTexture(nullptr);
    multiplyBatch->setBlendFunc(kMultiply);
    engine::Node* plain = engine::Node::create();
    for (engine::Node* holder : {static_cast<engine::Node*>(additiveBatch), static_cast<engine::Node*>(multiplyBatch),
                                 plain})
        scene->addChild(holder);

    Sprite* outer = square();
    Sprite* inner = square();  // nested in a sprite: still the batch's blend
    outer->addChild(inner);
    engine::Node* between = engine::Node::create();
    Sprite* behindNode = square();  // under a plain node: its own blend
    between->addChild(behindNode);
    outer->addChild(between);
    // These own blends are set before any batch is joined. A batch overrides the one of `inner`
    // without erasing it, since the last check expects it back.
    inner->setBlendFunc({gl::ONE, gl::ONE});
    behindNode->setBlendFunc({gl::ONE, gl::ONE});

    auto blendOf = [this](Sprite* sprite) {
        auto draws = drawsOf(sprite);
        // A sprite that was not drawn exactly once yields a pair that no check expects, so a
        // missing draw fails and does not pass as some blend.
        return draws.size() == 1 ? draws[0]->blend : BlendFunc{0, 0};
    };
    additiveBatch->addChild(outer);
    frames(1);
    EXPECT_EQ(blendOf(outer), BlendFunc::additive());
    EXPECT_EQ(blendOf(inner), BlendFunc::additive());
    EXPECT_EQ(blendOf(behindNode), (BlendFunc{gl::ONE, gl::ONE}));

    // The extra reference keeps the sprite and its children alive while they have no parent. It
    // spans both moves and is given back once `plain` holds the sprite.
    outer->retain();
    outer->removeFromParent(false);
    multiplyBatch->addChild(outer);
    frames(1);
    EXPECT_EQ(blendOf(inner), kMultiply);

    // Here the tree stays where it is and the batch itself changes, which sprites already inside
    // must follow as well.
    multiplyBatch->setBlendFunc(BlendFunc::additive());
    frames(1);
    EXPECT_EQ(blendOf(inner), BlendFunc::additive());

    outer->removeFromParent(false);
    plain->addChild(outer);
    outer->release();
    frames(1);
    // `outer` was never given a blend of its own, so outside a batch it falls back to the normal
    // one.
    EXPECT_EQ(blendOf(outer), BlendFunc::normal());
    EXPECT_EQ(blendOf(inner), (BlendFunc{gl::ONE, gl::ONE}));
}

// The steps build on one another: each changes the same sprite or its holder and keeps what came
// before, so their order matters. A cached transform that some setter fails to renew leaves the
// old box on screen.
TEST_F(FrameDrawingTest, DrawnQuadsFollowEveryChangeOfTheTransform) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    Sprite* sprite = square();
    sprite->setPosition(Vec2(100, 100));
    holder->addChild(sprite);
    struct Step {
        const char* what;
        std::function<void()> change;
        Rect box;
    };
    // Centred on (200, 50) at scale 2 by 3, the 10 by 10 picture spans 20 by 30 from (190, 35); a
    // quarter turn swaps the sides to 30 by 20 from (185, 40). In the last step the holder at
    // (-100, 10) with scale 0.5 puts the corner at -100 + 200 * 0.5 = 0 and 10 + 50 * 0.5 = 35,
    // and halves 8 by 15 to 4 by 7.5.
    const Step steps[] = {
        {"anchored at its centre", [] {}, Rect(95, 95, 10, 10)},
        {"moved", [&] { sprite->setPosition(Vec2(200, 50)); }, Rect(195, 45, 10, 10)},
        {"x scaled", [&] { sprite->setScaleX(2); }, Rect(190, 45, 20, 10)},
        {"y scaled", [&] { sprite->setScaleY(3); }, Rect(190, 35, 20, 30)},
        {"turned a quarter", [&] { sprite->setRotation(90); }, Rect(185, 40, 30, 20)},
        {"anchored at its corner",
         [&] {
             sprite->setAnchorPoint(Vec2(0, 0));
             sprite->setRotation(0);
         },
         Rect(200, 50, 20, 30)},
        {"smaller picture", [&] { sprite->setTextureRect(Rect(0, 0, 4, 5)); }, Rect(200, 50, 8, 15)},
        {"parent moved", [&] { holder->setPosition(Vec2(-100, 10)); }, Rect(100, 60, 8, 15)},
        {"parent scaled", [&] { holder->setScale(0.5f); }, Rect(0, 35, 4, 7.5f)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The box comes from the recorded draws, so a frame has to run between the change and the
        // measurement.
        frames(1);
        Rect box = drawnBox(sprite);
        EXPECT_NEAR(box.minX(), step.box.minX(), 0.01f);
        EXPECT_NEAR(box.minY(), step.box.minY(), 0.01f);
        EXPECT_NEAR(box.size.width, step.box.size.width, 0.01f);
        EXPECT_NEAR(box.size.height, step.box.size.height, 0.01f);
    }
}

}  // namespace
