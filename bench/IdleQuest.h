// The quest example replayed headless through the host entry points with no
// input after its calls: the idle quest scene as `battle run` plays it
// (null drawing backend). Shared by the benchmark programs that need it.
#pragma once

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScript.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "host/EntryPoints.h"

namespace bench {

class IdleQuest {
public:
    static constexpr float kFrameStep = desktop::kRunFrameStep;

    // With `drawing` off, frames run without a draw walk, as in a headless
    // run with nothing to capture; with it on, every frame walks the scene
    // into the null backend.
    explicit IdleQuest(bool drawing)
        : _script(readScript()), _session(std::make_unique<desktop::BattleSession>(_script, _commands)) {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderBackend(engine::createNullBackend());
        director->setDrawingEnabled(drawing);
        _session->start(kFrameStep);
    }
    ~IdleQuest() {
        _session->finish();
        _session.reset();
        engine::Director* director = engine::Director::getInstance();
        director->setRenderBackend(nullptr);
        director->setDrawingEnabled(true);
    }
    IdleQuest(const IdleQuest&) = delete;
    IdleQuest& operator=(const IdleQuest&) = delete;

    void frame() { _session->runFrame(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    bool ended() const { return _session->ended(); }

private:
    static desktop::HostScript readScript() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("BATTLE_ASSETS", BATTLE_BENCH_ASSETS, 0);
        return desktop::readHostScriptFile(std::string(BATTLE_EXAMPLES) + "/quest-three-stages.json");
    }

    desktop::HostScript _script;
    // Host commands are dropped: the benchmarks measure the module, not the printing.
    std::ostream _commands{nullptr};
    std::unique_ptr<desktop::BattleSession> _session;
};

}  // namespace bench
