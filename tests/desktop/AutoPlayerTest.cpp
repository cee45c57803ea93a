// The automatic player taps the end-of-battle prompt once it is on screen.
#include <gtest/gtest.h>

#include "desktop/AutoPlayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Puts the prompt label under a holder node in a running scene, so that a test can hide either the
// label itself or its parent. The label starts hidden.
class AutoPlayerTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        holder = engine::Node::create();
        prompt = engine::Label::create("TOUCH\u3000SCREEN", "histrical_L.ttf", 20);
        prompt->setVisible(false);
        holder->addChild(prompt);
        scene->addChild(holder);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
    }

    engine::Node* holder = nullptr;
    engine::Label* prompt = nullptr;
    // The middle of this surface is (160, 240), the point the tap is expected at.
    desktop::AutoPlayer player{desktop::SurfaceSize{320, 480}};
};

TEST_F(AutoPlayerTest, LeavesTheScreenAloneWhileNoPromptIsShown) {
    // The label's own flag is on and only its parent is hidden, so the player must judge by what
    // is really shown and not by that flag alone.
    prompt->setVisible(true);
    holder->setVisible(false);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(player.touchesBeforeFrame().empty());
}

TEST_F(AutoPlayerTest, TapsTheMiddleOfTheSurfaceOnceThePromptShows) {
    EXPECT_TRUE(player.touchesBeforeFrame().empty());
    prompt->setVisible(true);

    std::vector<desktop::Touch> press = player.touchesBeforeFrame();
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].phase, desktop::Touch::Phase::Began);
    EXPECT_EQ(press[0].x, 160);
    EXPECT_EQ(press[0].y, 240);
    // Counts from 1 because the call that returned the press is the first of the held frames. The
    // release follows exactly kHoldFrames calls after the press.
    for (int i = 1; i < desktop::AutoPlayer::kHoldFrames; ++i) EXPECT_TRUE(player.touchesBeforeFrame().empty());
    std::vector<desktop::Touch> release = player.touchesBeforeFrame();
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0].phase, desktop::Touch::Phase::Ended);
    EXPECT_EQ(release[0].x, 160);

    // The scene gets time to answer before the player taps again.
    for (int i = 0; i < desktop::AutoPlayer::kPauseFrames; ++i) EXPECT_TRUE(player.touchesBeforeFrame().empty());
    // The prompt is still visible, so a new press comes on the first call after the pause.
    EXPECT_EQ(player.touchesBeforeFrame().size(), 1u);
}

}  // namespace
