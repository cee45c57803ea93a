#include "desktop/BattleRun.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleLoop.h"
#include "desktop/BattleSession.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"

namespace desktop {

namespace {

bool saveScreenshot(const std::string& file, std::ostream& err) {
    engine::Image picture;
    engine::RenderBackend* backend = engine::Director::getInstance()->getRenderBackend();
    if (!backend || !backend->readPixels(picture)) {
        err << "battle: no picture to save as " << file << "\n";
        return false;
    }
    if (!picture.saveToPNG(file)) {
        err << "battle: cannot write " << file << "\n";
        return false;
    }
    return true;
}

// Draws through `backend` only on the frames that are asked for, until the run ends.
class CapturedFramesOnly {
public:
    explicit CapturedFramesOnly(std::unique_ptr<engine::RenderBackend> backend) {
        _director->setRenderBackend(std::move(backend));
        _director->setDrawingEnabled(false);
    }
    ~CapturedFramesOnly() {
        _director->setRenderBackend(nullptr);
        _director->setDrawingEnabled(true);
    }
    CapturedFramesOnly(const CapturedFramesOnly&) = delete;
    CapturedFramesOnly& operator=(const CapturedFramesOnly&) = delete;
    void drawNextFrame(bool draw) { _director->setDrawingEnabled(draw); }

private:
    engine::Director* _director = engine::Director::getInstance();
};

}  // namespace

int runBattle(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    HostScript script = readHostScriptFile(line.script);
    if (line.seed) script.settings.seed = *line.seed;
    SurfaceSize surface = scriptSurface(script, line.script);

    std::unique_ptr<engine::RenderBackend> backend = line.screenshots.empty()
        ? engine::createNullBackend(surface.width, surface.height)
        : engine::createSoftwareFirstOffscreenBackend(surface.width, surface.height);
    if (!backend) {
        err << "battle: cannot draw offscreen, so no screenshot can be taken\n";
        return 1;
    }
    // The other frames run their logic alone.
    CapturedFramesOnly drawing(std::move(backend));

    std::multimap<int, std::string> screenshots;
    for (const Screenshot& shot : line.screenshots) screenshots.emplace(shot.frame, shot.file);

    int status = 0;
    int frames = 0;
    {
        BattleSession session(script, out);
        session.start(kRunFrameStep);
        // Screenshot frames count over the whole run, battle after battle.
        FrameHooks hooks;
        hooks.beforeFrame = [&](int frame) {
            drawing.drawNextFrame(screenshots.count(frames + frame) > 0);
        };
        hooks.afterFrame = [&](int frame) {
            auto [first, last] = screenshots.equal_range(frames + frame);
            for (auto shot = first; shot != last; ++shot)
                if (!saveScreenshot(shot->second, err)) status = 1;
            screenshots.erase(first, last);
        };
        do {
            std::optional<AutoPlayer> player;
            if (line.autoplay) player.emplace(session.seed(), line.skill);
            BattleRecord record = playOneBattle(session, player ? &*player : nullptr, line.frameLimit, hooks);
            session.finish();
            frames += session.frame();
            if (line.report) err << jsonLine(record) << "\n";
        } while (session.startNextBattle());
        for (const auto& [frame, file] : screenshots) {
            err << "battle: no screenshot " << file << ": the battle ended before frame " << frame << "\n";
            status = 1;
        }
    }
    // The run's length, apart from the command stream, so that speed can be measured.
    err << "battle: " << frames << " frames\n";
    return status;
}

}  // namespace desktop
