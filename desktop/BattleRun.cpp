/*
 * Plays the battles of a script one after another without a window, as fast as they compute. Each
 * goes through playOneBattle, whose hooks switch drawing on for the screenshot frames, feed the
 * recorder and save the pictures. The running total `frames` turns a battle's own frame number
 * into one of the whole run. Failed screenshots or a failed recording set the exit status without
 * stopping the run.
 */
#include "desktop/BattleRun.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleLoop.h"
#include "desktop/BattleSession.h"
#include "desktop/SessionRecorder.h"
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
    // Drawing starts switched off, so a frame is drawn only after drawNextFrame(true).
    explicit CapturedFramesOnly(std::unique_ptr<engine::RenderBackend> backend) {
        _director->setRenderBackend(std::move(backend));
        _director->setDrawingEnabled(false);
    }
    // Leaves the director without a backend but with drawing on. In runBattle this object is
    // declared outside the session's block, so the session is gone before its backend is.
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
    const bool recording = !line.recordFile.empty();
    if (recording) checkRecordFile(line.recordFile, line.script);
    if (line.headless) {
        // The final 0 keeps a value that the environment already sets.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    HostScript read = readHostScriptFile(line.script);
    // The override has to come before `script` is made, because both the session and the recorder
    // work from that.
    if (line.seed) read.settings.seed = *line.seed;
    // A recorded run plays at the fixed frame step that its recording replays at.
    const HostScript script = recording ? withFixedFrameStep(read, kRunFrameStep) : std::move(read);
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
    int replayFrames = 0;
    std::optional<HostScript> recorded;
    {
        BattleSession session(script, out);
        session.start(kRunFrameStep);
        std::optional<SessionRecorder> recorder;
        if (recording) recorder.emplace(script);
        // Screenshot frames count over the whole run, battle after battle.
        FrameHooks hooks;
        hooks.beforeFrame = [&](int frame, const std::vector<Touch>& touches) {
            // If the first battle ran 500 frames, a screenshot asked for at 520 is drawn on frame
            // 20 of the second.
            drawing.drawNextFrame(screenshots.count(frames + frame) > 0);
            // The longest battle decides this figure, and a frame that was begun counts even if
            // the battle ended before it rendered.
            replayFrames = std::max(replayFrames, frame + 1);
            if (recorder) recorder->touchesBeforeFrame(frame, touches);
        };
        hooks.afterFrame = [&](int frame) {
            auto [first, last] = screenshots.equal_range(frames + frame);
            for (auto shot = first; shot != last; ++shot)
                if (!saveScreenshot(shot->second, err)) status = 1;
            // What is left in the map after the last battle is what was never reached, and is
            // reported below.
            screenshots.erase(first, last);
        };
        bool nextBattle = false;
        do {
            std::optional<AutoPlayer> player;
            // A fresh player for each battle, started from the same seed, so nothing carries over
            // from the battle before.
            if (line.autoplay) player.emplace(session.seed(), line.skill);
            BattleRecord record = playOneBattle(session, player ? &*player : nullptr, line.frameLimit, hooks);
            // Both are read before finish() and startNextBattle(): the first makes ended() true,
            // the second sets the frame count back to 0.
            const int stoppedBefore = session.frame();
            const bool ended = session.ended();
            session.finish();
            frames += stoppedBefore;
            // Reports go to the error stream, which leaves `out` to the host commands.
            if (line.report) err << jsonLine(record) << "\n";
            // The next battle's calls reset the frame count.
            nextBattle = session.startNextBattle();
            // The recorder is told of a stop between two battles, or asked for the whole script
            // after the last one; it gets the state saved above, not the session's present one.
            if (recorder && nextBattle) recorder->battleStopped(stoppedBefore, ended);
            else if (recorder) recorded = recorder->recording(stoppedBefore, ended);
        } while (nextBattle);
        for (const auto& [frame, file] : screenshots) {
            err << "battle: no screenshot " << file << ": the battle ended before frame " << frame << "\n";
            status = 1;
        }
    }
    if (recorded && saveRecording(*recorded, line.recordFile, frames, replayFrames, err) != 0) status = 1;
    // The run's length, apart from the command stream, so that speed can be measured.
    err << "battle: " << frames << " frames\n";
    return status;
}

}  // namespace desktop
