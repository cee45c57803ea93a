// A running scene whose frames are drawn into a recording backend: the base
// of the tests that look at what the engine hands the backend.
#pragma once

#include <memory>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace render_test {

class RecordingSceneTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        engine::Director::getInstance()->setRenderBackend(std::move(owned));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Director::getInstance()->setRenderBackend(nullptr);
    }

    RecordingBackend* backend = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace render_test
