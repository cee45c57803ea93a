// A running scene on the game's own action manager, for the presentation pieces.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "presentation/CustomActionManager.h"
#include "support/EngineFixture.h"

namespace presentation_test {

class PresentationTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* director = engine::Director::getInstance();
        // The game's own action manager, as the application installs it.
        director->setActionManager(CustomActionManager::create());
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        frames(1);
    }

    // Seconds as whole frames of the fixed step.
    static int framesFor(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace presentation_test
