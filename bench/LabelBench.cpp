// A timer label's text change ("10.0" down to "00.0", as the quest's turn
// timer shows it): the layout alone, and the layout plus a drawn frame
// (null backend), where recurring texts reuse their shared picture. The
// `new_pictures` counter is the number of text pictures made per change
// over the whole run: it falls towards 0 as the texts come back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backends/RenderBackends.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextPictureCache.h"

namespace {

using namespace engine;

std::vector<std::string> timerTexts() {
    std::vector<std::string> texts;
    for (int tenths = 100; tenths >= 0; --tenths) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d.%d", tenths / 10, tenths % 10);
        texts.emplace_back(text);
    }
    return texts;
}

struct TimerScene {
    Label* label = nullptr;
    std::vector<std::string> texts = timerTexts();

    TimerScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        FileUtils::shared().setResourceRoot(std::string(BATTLE_BENCH_ASSETS) + "/");
        Director* director = Director::getInstance();
        director->reinit();
        director->setRenderBackend(createNullBackend());
        director->setFixedFrameStep(1.0f / 60);
        Scene* scene = Scene::create();
        label = Label::create(texts.front(), "histrical_L.ttf", 28);
        label->setPosition(Vec2(320, 900));
        scene->addChild(label);
        director->runWithScene(scene);
        director->mainLoop();
    }
    ~TimerScene() {
        Director::getInstance()->end();
        Director::getInstance()->setRenderBackend(nullptr);
    }
};

void changeTimerText(benchmark::State& state, bool draw) {
    TimerScene timer;
    size_t picturesBefore = TextPictureCache::shared().count();
    size_t next = 0;
    for (auto _ : state) {
        timer.label->setString(timer.texts[next]);
        if (++next == timer.texts.size()) next = 0;
        if (draw) Director::getInstance()->mainLoop();
        benchmark::DoNotOptimize(timer.label->getContentSize());
    }
    state.counters["new_pictures"] =
        benchmark::Counter(static_cast<double>(TextPictureCache::shared().count() - picturesBefore),
                           benchmark::Counter::kAvgIterations);
}

void BM_TimerLabelTextChange(benchmark::State& state) { changeTimerText(state, false); }
BENCHMARK(BM_TimerLabelTextChange)->Unit(benchmark::kNanosecond);

void BM_TimerLabelTextChangeDrawn(benchmark::State& state) { changeTimerText(state, true); }
BENCHMARK(BM_TimerLabelTextChangeDrawn)->Unit(benchmark::kNanosecond);

}  // namespace
