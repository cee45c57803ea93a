// Set-up and teardown of many nodes in a running scene, each with a running
// action, a per-frame update and an interval timer: what the action manager,
// the scheduler and the tree cost per node at 1,000, 10,000 and 20,000 nodes.
// The cost per node (the time per item) stays flat when every operation is
// O(1) or O(log n) per target.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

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

// A director with an empty running scene and no drawing.
Scene* freshScene() {
    Director* director = Director::getInstance();
    director->reinit();
    director->setRenderBackend(nullptr);
    director->setFixedFrameStep(1.0f / 60);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    return scene;
}

std::vector<Node*> populate(Scene* scene, int count) {
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)))));
        node->scheduleUpdate();
        node->schedule("tick", [](float) {}, 0.25f);
        nodes.push_back(node);
    }
    return nodes;
}

// Adding the nodes, running their actions and scheduling their update and timer.
void BM_SetUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        state.ResumeTiming();
        populate(scene, count);
        state.PauseTiming();
        Director::getInstance()->end();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Removing every node at once with clean-up.
void BM_TeardownRemoveAllChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        populate(scene, count);
        Director::getInstance()->mainLoop();
        state.ResumeTiming();
        scene->removeAllChildren();
        state.PauseTiming();
        Director::getInstance()->end();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Each node stops its actions and schedules on its own, in the order they were made.
void BM_TeardownNodeByNode(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        std::vector<Node*> nodes = populate(scene, count);
        Director::getInstance()->mainLoop();
        state.ResumeTiming();
        for (Node* node : nodes) {
            node->stopAllActions();
            node->unscheduleAllSelectors();
        }
        state.PauseTiming();
        Director::getInstance()->end();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SetUp)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeardownRemoveAllChildren)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeardownNodeByNode)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
