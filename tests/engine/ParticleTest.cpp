// Particle systems: emission by rate and by burst, lives, auto-removal,
// colours, motion and positions, determinism, and what reaches the backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/backends/RenderBackends.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "render/RecordingSceneTest.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace battle_test {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::ParticleSystem;
using engine::Vec2;

// One drawn particle: its four corners (bottom-left, bottom-right, top-left,
// top-right before turning) and its colour.
struct Quad {
    Vec2 corners[4];
    Color4B color;
    // The mean of the corners is the same however the square is turned, so motion tests need not
    // care about spin.
    Vec2 centre() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
};

class ParticleTest : public render_test::RecordingSceneTest {
protected:
    void SetUp() override {
        RecordingSceneTest::SetUp();
        texture = engine::Texture2D::createWithImage(render_test::solidImage(4, 4, {255, 255, 255, 255}));
        frames(1);  // the first frame after a restart has dt 0
    }
    void TearDown() override {
        // The fixture's reference goes before the base class tears down, so the texture is not
        // kept past the end of the test by this member.
        texture.reset();
        RecordingSceneTest::TearDown();
    }

    // A textured, long-lived system at (100, 200) in the scene that emits nothing until told.
    ParticleSystem* addSystem(int total) {
        ParticleSystem* system = ParticleSystem::create(total);
        system->setTexture(texture.get());
        // Far longer than any run in these tests, so a count falls only where a test sets a
        // shorter life.
        system->setLife(100);
        system->setPosition(Vec2(100, 200));
        // The scene keeps the system alive; after removeFromParent the returned pointer must not
        // be used unless the test holds a reference of its own.
        scene->addChild(system);
        return system;
    }
    ParticleSystem* addBurst(int total) {
        ParticleSystem* system = addSystem(total);
        // A duration of zero makes the system a burst. Settings made before the next frame still
        // apply to its particles, as they are emitted in that update.
        system->setDuration(0);
        return system;
    }

    // The particles drawn in the last frame.
    std::vector<Quad> drawnQuads() const {
        std::vector<Quad> quads;
        // Four vertices make one particle: 8 vertices give i = 0 and 4. Writing the bound as i + 3
        // avoids the unsigned wrap that size() - 3 would cause on an empty draw.
        for (const auto& draw : backend->draws)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
                Quad quad;
                for (int k = 0; k < 4; ++k) quad.corners[k] = draw.vertices[i + k].position;
                quad.color = draw.vertices[i].color;
                quads.push_back(quad);
            }
        return quads;
    }

    engine::RefPtr<engine::Texture2D> texture;
};

// Expected is rate * frames / 60, capped at total: 120 for 10 frames gives 20, while 600 for 10
// frames would give 100 but stops at 25.
struct RateCase {
    float rate;
    int total;
    int frames;
    int expected;
};

TEST_F(ParticleTest, ASystemEmitsAtItsRateAndNeverHoldsMoreThanItsTotal) {
    const RateCase cases[] = {{60, 100, 1, 1}, {60, 100, 30, 30}, {120, 100, 10, 20}, {30, 100, 60, 30},
                              {600, 25, 10, 25}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " per second for " + std::to_string(c.frames) + " frames");
        ParticleSystem* system = addSystem(c.total);
        system->setEmissionRate(c.rate);
        frames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.expected);
        // Being full does not finish a system; it stays active even in the case capped at 25.
        EXPECT_TRUE(system->isActive());
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, ABurstEmitsEverythingAtItsFirstUpdateAndAFiniteDurationEndsEmission) {
    ParticleSystem* burst = addBurst(50);
    burst->setEmissionRate(1);  // ignored by a burst
    ParticleSystem* timed = addSystem(100);
    timed->setEmissionRate(60);
    timed->setDuration(0.5f);

    frames(1);
    EXPECT_EQ(burst->getParticleCount(), 50);
    EXPECT_FALSE(burst->isActive());
    // The burst's 50 and the one particle that 60 per second yields in a single frame.
    EXPECT_EQ(drawnQuads().size(), 51u);

    frames(40);
    EXPECT_EQ(burst->getParticleCount(), 50);
    EXPECT_FALSE(timed->isActive());
    int emitted = timed->getParticleCount();
    // Half a second at 60 per second is 30 particles. Rounding in the summed frame times may let
    // one more frame emit, hence 31.
    EXPECT_GE(emitted, 30);
    EXPECT_LE(emitted, 31);
    frames(10);
    // With a life of 100 seconds nothing expires, so an unchanged count shows that emission has
    // really ended.
    EXPECT_EQ(timed->getParticleCount(), emitted);

    // A reset drops the live particles and starts the duration over, so two frames emit two again.
    timed->resetSystem();
    EXPECT_EQ(timed->getParticleCount(), 0);
    frames(2);
    EXPECT_EQ(timed->getParticleCount(), 2);
}

struct LifeCase {
    float life;
    int frames;
    int alive;
};

TEST_F(ParticleTest, ParticlesLiveTheirLifeAndNegativeLivesEndAtOnceUnseen) {
    // Half a second is 30 frames. The cases look at 29 and 31 because rounding could tip the frame
    // in between either way.
    const LifeCase cases[] = {{-1, 1, 0}, {0, 1, 0}, {0.5f, 29, 5}, {0.5f, 31, 0}};
    for (const LifeCase& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.life) + " after " + std::to_string(c.frames) + " frames");
        ParticleSystem* system = addBurst(5);
        system->setLife(c.life);
        frames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.alive);
        EXPECT_EQ(drawnQuads().size(), static_cast<size_t>(c.alive));
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, AFinishedSystemRemovesItselfOnlyWhenAskedAndOnlyOnceItHasStopped) {
    ParticleSystem* removing = addBurst(5);
    removing->setLife(0.5f);
    removing->setAutoRemoveOnFinish(true);
    // Keeps the object readable after the scene lets go of it; the release at the end of the test
    // balances this.
    removing->retain();
    ParticleSystem* staying = addBurst(5);
    staying->setLife(0.5f);
    // Emits one short-lived particle a second, forever: often empty, never finished.
    ParticleSystem* forever = addSystem(5);
    forever->setEmissionRate(1);
    forever->setLife(0.1f);
    forever->setAutoRemoveOnFinish(true);

    frames(29);
    EXPECT_EQ(removing->getParent(), scene);
    frames(2);
    EXPECT_EQ(removing->getParent(), nullptr);
    // One reference left is the test's own, so the removal has dropped the scene's.
    EXPECT_EQ(removing->referenceCount(), 1u);
    EXPECT_EQ(staying->getParent(), scene);
    EXPECT_EQ(staying->getParticleCount(), 0);
    // Empty but still emitting, so auto-removal may not go by the particle count alone; the 60
    // frames that follow confirm that it stays.
    EXPECT_EQ(forever->getParticleCount(), 0);
    frames(60);
    EXPECT_EQ(forever->getParent(), scene);
    removing->release();
}

struct ColourCase {
    const char* name;
    Color4F start, startVar, end;
    Color4B drawn;  // alpha within 10
};

TEST_F(ParticleTest, ColourComponentsAreClampedToOneAfterTheirVariance) {
    // With 255 the variance leaves at least 254.5, which clamps to 1. Clamping first would let 1 -
    // 0.5 through as a half-bright component. In the second case 0.5 becomes 127.5, drawn as 128.
    const ColourCase cases[] = {
        {"255 acts as 1 whatever the variance", {255, 255, 255, 0}, {0.5f, 0.5f, 0.5f, 0}, {255, 255, 255, 1},
         {255, 255, 255, 0}},
        {"out of range both ways", {-3, 2, 0.5f, 7}, {0, 0, 0, 0}, {-3, 2, 0.5f, 7}, {0, 255, 128, 255}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = addBurst(20);
        // One frame is 1/600 of this life, so the colour is still almost the start colour: alpha
        // going from 0 to 1 has reached about 0.4 of 255, well inside the tolerance of 10.
        system->setLife(10);
        system->setStartColor(c.start);
        system->setStartColorVar(c.startVar);
        system->setEndColor(c.end);
        system->setEndColorVar(c.startVar);
        EXPECT_EQ(system->getStartColor(), c.start);  // read back as set
        frames(1);
        std::vector<Quad> quads = drawnQuads();
        ASSERT_EQ(quads.size(), 20u);
        for (const Quad& quad : quads) {
            EXPECT_TRUE(render_test::rgbNear(quad.color, c.drawn, 0));
            EXPECT_NEAR(quad.color.a, c.drawn.a, 10);
        }
        system->removeFromParent();
    }
}

struct MotionCase {
    const char* name;
    void (*configure)(ParticleSystem* system);
    Vec2 offset;  // from the emitter after one second
};

TEST_F(ParticleTest, ParticlesMoveWithTheirSpeedAndGravity) {
    const MotionCase cases[] = {
        {"speed 60 upwards",
         [](ParticleSystem* s) {
             s->setSpeed(60);
             s->setAngle(90);
         },
         Vec2(0, 60)},
        {"speed 30 leftwards", [](ParticleSystem* s) {
             s->setSpeed(30);
             s->setAngle(180);
         },
         Vec2(-30, 0)},
        // Velocity first, then position, each frame: 100 * (1/60)^2 * (1 + 2 + ... + 60).
        {"gravity", [](ParticleSystem* s) { s->setGravity(Vec2(0, -100)); }, Vec2(0, -50.8333f)},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = addBurst(1);
        c.configure(system);
        // The offsets count all 60 steps, so a particle must already move in the update that emits
        // it; otherwise speed 60 would carry it only 59 points.
        frames(60);
        std::vector<Quad> quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].centre().x, 100 + c.offset.x, 0.01);
        // Tight enough to tell the order of integration: moving before adding gravity would sum 1
        // to 59 and give about -49.17 instead of -50.83.
        EXPECT_NEAR(quads[0].centre().y, 200 + c.offset.y, 0.01);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, RadialAccelerationPushesAwayFromTheEmissionPointAndTangentialTurnsCounterClockwise) {
    auto offsetAfterHalfASecond = [this](float radial, float tangential) {
        ParticleSystem* system = addBurst(1);
        system->setSpeed(60);  // along +x
        system->setRadialAccel(radial);
        system->setTangentialAccel(tangential);
        frames(30);
        // at() throws when nothing was drawn, which fails the test; an ASSERT cannot be used in a
        // lambda that returns a value.
        Vec2 offset = drawnQuads().at(0).centre() - Vec2(100, 200);
        system->removeFromParent();
        return offset;
    };
    Vec2 plain = offsetAfterHalfASecond(0, 0);
    // An acceleration of 100 over half a second shifts the particle by about 12.5 points, so a
    // margin of 5 separates a real push from noise.
    EXPECT_GT(offsetAfterHalfASecond(100, 0).x, plain.x + 5);
    EXPECT_LT(offsetAfterHalfASecond(-100, 0).x, plain.x - 5);
    EXPECT_GT(offsetAfterHalfASecond(0, 100).y, 5);
    EXPECT_LT(offsetAfterHalfASecond(0, -100).y, -5);
}

TEST_F(ParticleTest, AParticleIsASquareOfItsSizeTurnedClockwiseByItsSpin) {
    ParticleSystem* system = addBurst(1);
    system->setStartSize(20);
    system->setStartSpin(90);
    // Equal start and end spin hold the angle at 90 for the whole life.
    system->setEndSpin(90);
    frames(1);
    std::vector<Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Turned a quarter clockwise, the bottom-left corner is at the top left.
    const Vec2 expected[4] = {{90, 210}, {90, 190}, {110, 210}, {110, 190}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(quads[0].corners[k].x, expected[k].x, 1e-3) << k;
        EXPECT_NEAR(quads[0].corners[k].y, expected[k].y, 1e-3) << k;
    }
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmittedAndRelativeOnesFollowTheSystem) {
    const std::pair<ParticleSystem::PositionType, float> cases[] = {{ParticleSystem::PositionType::Free, 100},
                                                                    {ParticleSystem::PositionType::Relative, 300}};
    for (auto [type, expectedX] : cases) {
        SCOPED_TRACE(expectedX);
        ParticleSystem* system = addBurst(1);
        system->setPositionType(type);
        // The particle has to be emitted at x = 100 before the system moves to 300; moving first
        // would give both types the same result.
        frames(1);
        system->setPosition(Vec2(300, 200));
        frames(1);
        ASSERT_EQ(drawnQuads().size(), 1u);
        EXPECT_NEAR(drawnQuads()[0].centre().x, expectedX, 1e-3);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [this](uint64_t seed) {
        // Seeding the shared generator right before the system is built makes each run start from
        // the same random state.
        engine::Random::shared().seed(seed);
        ParticleSystem* system = addSystem(200);
        system->setEmissionRate(50);
        system->setLife(4);
        system->setLifeVar(1);
        system->setAngle(90);
        system->setAngleVar(360);
        system->setSpeed(60);
        system->setSpeedVar(10);
        system->setRadialAccel(-80);
        system->setTangentialAccel(80);
        system->setStartSize(37);
        system->setStartSizeVar(10);
        system->setStartColorVar(Color4F{0.5f, 0.5f, 0.5f, 0});
        system->setPosVar(Vec2(5, 5));
        frames(30);
        std::vector<engine::Vertex> vertices;
        for (const auto& draw : backend->draws)
            vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
        system->removeFromParent();
        return vertices;
    };
    // Compares position and colour exactly, without tolerance, since equal seeds must repeat the
    // very same arithmetic.
    auto same = [](const std::vector<engine::Vertex>& a, const std::vector<engine::Vertex>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.position == y.position && x.color == y.color;
               });
    };
    std::vector<engine::Vertex> first = run(7);
    // Two empty runs would compare equal, so there must be something to compare first.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, run(7)));
    // Shows that the seed really reaches the particles, which the match above could not.
    EXPECT_FALSE(same(first, run(8)));
}

TEST_F(ParticleTest, ParticlesAppearInTheRenderedPicture) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(640, 960);
    director->setOpenGLView(view);
    // The 640x960 frame is drawn into 64x96 pixels, ten points to a pixel.
    std::unique_ptr<engine::RenderBackend> offscreen = engine::createSoftwareOffscreenBackend(64, 96);
    ASSERT_NE(offscreen, nullptr);
    director->setRenderBackend(std::move(offscreen));

    ParticleSystem* system = addBurst(1);
    system->setPosition(Vec2(320, 480));
    // Centred on (320, 480), the square covers x 220 to 420 and y 380 to 580, which is pixels 22
    // to 42 by 38 to 58.
    system->setStartSize(200);
    system->setStartColor(Color4F{255, 0, 0, 255});
    system->setEndColor(Color4F{255, 0, 0, 255});
    frames(1);

    engine::Image frame;
    // Read through the director, because the local pointer is empty after the move.
    ASSERT_TRUE(director->getRenderBackend()->readPixels(frame));
    std::string path = ::testing::TempDir() + "particle-test-frame.png";
    ASSERT_TRUE(frame.saveToPNG(path));
    engine::Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    EXPECT_TRUE(render_test::rgbNear(render_test::colorAt(saved, 32, 48), {255, 0, 0, 255}));
    // Row 30 lies 8 pixels outside the square and column 2 lies 20 outside, so both must show the
    // black background.
    EXPECT_TRUE(render_test::rgbNear(render_test::colorAt(saved, 32, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(render_test::rgbNear(render_test::colorAt(saved, 2, 48), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace battle_test
