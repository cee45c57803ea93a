// Cost of one director frame (null drawing backend) for a scene of many
// nodes that each run a repeating move-and-fade sequence and have a
// per-frame update: the action manager and scheduler at battle scale.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// A node with the cheapest meaningful per-frame update: it advances a phase.
class TickingNode : public Node {
public:
    static TickingNode* create() {
        auto* node = new TickingNode();
        node->autorelease();
        return node;
    }
    void update(float dt) override { _phase += dt; }

private:
    float _phase = 0;
};

Action* moveAndFade(int i) {
    float length = 0.25f + 0.05f * static_cast<float>(i % 10);
    return RepeatForever::create(Sequence::create(
        Spawn::create(MoveBy::create(length, Vec2(10, 5)), FadeTo::create(length, 80)),
        MoveBy::create(length, Vec2(-10, -5)), FadeIn::create(length * 0.5f)));
}

void BM_DirectorFrameWithRunningActions(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reinit();
    director->setRenderBackend(createNullBackend());
    director->setFixedFrameStep(1.0f / 60);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        TickingNode* node = TickingNode::create();
        node->setPosition(Vec2(static_cast<float>(i % 640), static_cast<float>(i % 960)));
        scene->addChild(node);
        node->runAction(moveAndFade(i));
        node->scheduleUpdate();
    }
    director->mainLoop();  // the first frame has dt 0

    for (auto _ : state) director->mainLoop();

    state.SetItemsProcessed(state.iterations() * count);
    director->end();
}
BENCHMARK(BM_DirectorFrameWithRunningActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
