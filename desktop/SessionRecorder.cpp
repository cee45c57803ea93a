/*
 * Gathers the touches of a session and merges them with the script's own events into one
 * replayable script. touchesBeforeFrame tags a touch with a battle number, which is the count of
 * stops so far, so battleStopped must be called after one battle and before the next one's
 * touches. recording takes its arguments as the stop of the battle still open and works on copies,
 * leaving the recorder unchanged.
 */
#include "desktop/SessionRecorder.h"

#include <algorithm>
#include <filesystem>

#include "desktop/CommandLine.h"
#include "desktop/HostScriptWriter.h"

namespace desktop {

namespace {

const char* entryPointOf(Touch::Phase phase) {
    switch (phase) {
    case Touch::Phase::Began: return "nativeTouchesBegin";
    case Touch::Phase::Moved: return "nativeTouchesMove";
    case Touch::Phase::Ended: return "nativeTouchesEnd";
    case Touch::Phase::Cancelled: return "nativeTouchesCancel";
    }
    return "nativeTouchesCancel";
}

}  // namespace

HostScript withFixedFrameStep(const HostScript& script, float fixedFrameStep) {
    HostScript fixed = script;
    // A step of zero or below counts as missing; a positive one is kept.
    if (!fixed.settings.frameStep || *fixed.settings.frameStep <= 0) fixed.settings.frameStep = fixedFrameStep;
    return fixed;
}

void checkRecordFile(const std::string& record, const std::string& script) {
    namespace fs = std::filesystem;
    // The error-code overloads keep a missing file from throwing: a record file that does not
    // exist yet is not equivalent to the script and passes. equivalent compares the files and not
    // the spelling, so another path to the script is caught too.
    std::error_code error;
    if (fs::equivalent(record, script, error))
        throw UsageError("--record " + record + ": that is the script being played; record into another file");
    if (fs::is_directory(record, error)) throw UsageError("--record " + record + ": that is a directory");
    // A bare file name has an empty parent path and means the current directory, so it skips the
    // folder check.
    fs::path folder = fs::path(record).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error))
        throw UsageError("--record " + record + ": there is no folder " + folder.string());
}

int saveRecording(const HostScript& recorded, const std::string& file, int frames, int replayFrames, std::ostream& err) {
    try {
        writeHostScriptFile(recorded, file);
    } catch (const HostScriptWriteError& error) {
        err << "battle: " << error.what() << "\n";
        return 1;
    }
    err << "battle: recorded " << frames << " frames into " << file;
    if (replayFrames > kDefaultFrameLimit)
        err << " (replay with battle run " << file << " --frames " << replayFrames << ")";
    err << "\n";
    return 0;
}

// Only a reference is kept, so the script must outlive the recorder.
SessionRecorder::SessionRecorder(const HostScript& script) : _script(script) {}

void SessionRecorder::touchesBeforeFrame(int frame, const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        InputEvent& event = _touches.emplace_back();
        event.frame = frame;
        event.battle = int(_stops.size());
        event.call.entryPoint = entry::find(entryPointOf(touch.phase));
        event.call.arguments = std::tuple<int, float, float>(touch.id, touch.x, touch.y);
    }
}

void SessionRecorder::battleStopped(int nextFrame, bool ended) { _stops.push_back({nextFrame, ended}); }

HostScript SessionRecorder::recording(int nextFrame, bool ended) const {
    std::vector<Stop> stops = _stops;
    stops.push_back({nextFrame, ended});
    HostScript recorded;
    recorded.settings = _script.settings;
    recorded.calls = _script.calls;
    recorded.replies = _script.replies;
    // With stops at 120 and 45, a script event of battle 0 at frame 119 stays and one at frame 120
    // goes; events of battle 2 stay whatever their frame.
    for (const InputEvent& event : _script.input) {
        const bool played = size_t(event.battle) < stops.size();
        if (!played || event.frame < stops[size_t(event.battle)].nextFrame) recorded.input.push_back(event);
    }
    recorded.input.insert(recorded.input.end(), _touches.begin(), _touches.end());
    for (size_t battle = 0; battle < stops.size(); ++battle) {
        if (stops[battle].ended) continue;
        InputEvent& end = recorded.input.emplace_back();
        end.frame = stops[battle].nextFrame;
        end.battle = int(battle);
        end.call.entryPoint = entry::find("nativeEnd");
        end.call.arguments = std::tuple<>();
    }
    // Before each frame the session applies the script's events first, then
    // the touches; a battle's nativeEnd comes after all of them.
    std::stable_sort(recorded.input.begin(), recorded.input.end(), [](const InputEvent& a, const InputEvent& b) {
        // Events with equal battle and frame keep the order they were appended in, which is why
        // the sort must be stable.
        return a.battle != b.battle ? a.battle < b.battle : a.frame < b.frame;
    });
    return recorded;
}

}  // namespace desktop
