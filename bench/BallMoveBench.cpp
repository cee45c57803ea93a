// Cost of one frame step (`move`) of many balls in flight, a mix of every
// motion pattern, the enemy balls with their two trail sprites: the share of
// the tap phase's per-frame pass that the motion patterns take.
#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr float kFrameStep = 1.0f / 60;
// Balls start over after this many frames, before they leave any sane range.
constexpr int kFramesPerFlight = 240;

struct PatternSetUp {
    int pattern;
    float moveArgs[kBallMoveArgCount];
    float launchArg1, launchArg2;
};

const PatternSetUp kPatterns[] = {
    {1, {300}, 0, 0},          {2, {200, 0.2f, 0.25f}, 0, 0}, {3, {300, 0.4f, 0.3f}, 0, 0},
    {4, {2, 600, 0.3f}, 0.3f, 20}, {5, {150}, 0.2f, 0},     {7, {150, 1, 0.3f}, 0, 0},
    {-3, {250}, 0.4f, 0.2f},   {-2, {120}, 100, 0},          {-1, {1300, 0.1f}, 0, 0},
    {6, {200}, 0, 0},
};

void launch(BallSprite& ball, size_t index) {
    const PatternSetUp& setUp = kPatterns[index % std::size(kPatterns)];
    const bool party = setUp.pattern == -1;
    ball.stopAllActions();
    ball.getBallSprite(3, 1, party, setUp.pattern, setUp.moveArgs, static_cast<int>(index % 2), 1 + index % 5,
                       !party);
    ball.launchArg1 = setUp.launchArg1;
    ball.launchArg2 = setUp.launchArg2;
    ball.setPosition(static_cast<float>(index * 37 % 640), party ? 270.0f : 870.0f);
    ball.targetPoint = {320, 816};
    ball.moveInit(setUp.pattern);
}

void BM_BallMove(benchmark::State& state) {
    engine::Director::getInstance()->reinit();
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<engine::RefPtr<BallSprite>> balls;
    for (size_t i = 0; i < count; ++i) {
        balls.emplace_back(BallSprite::create());
        launch(*balls.back(), i);
    }
    engine::AutoreleasePool::current().drain();

    int frame = 0;
    for (auto _ : state) {
        for (const auto& ball : balls) ball->move(kFrameStep);
        if (++frame == kFramesPerFlight) {
            state.PauseTiming();
            for (size_t i = 0; i < count; ++i) launch(*balls[i], i);
            engine::AutoreleasePool::current().drain();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
    balls.clear();
    engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_BallMove)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
