#include "desktop/SessionRecorder.h"

#include <algorithm>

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
    if (!fixed.settings.frameStep || *fixed.settings.frameStep <= 0) fixed.settings.frameStep = fixedFrameStep;
    return fixed;
}

SessionRecorder::SessionRecorder(const HostScript& script) : _script(script) {}

void SessionRecorder::touchesBeforeFrame(int frame, const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        InputEvent& event = _touches.emplace_back();
        event.frame = frame;
        event.call.entryPoint = entry::find(entryPointOf(touch.phase));
        event.call.arguments = std::tuple<int, float, float>(touch.id, touch.x, touch.y);
    }
}

HostScript SessionRecorder::recording(int nextFrame, bool ended) const {
    HostScript recorded;
    recorded.settings = _script.settings;
    recorded.calls = _script.calls;
    recorded.replies = _script.replies;
    // Before each frame the session applies the script's events first, then the touches.
    for (const InputEvent& event : _script.input)
        if (event.frame < nextFrame) recorded.input.push_back(event);
    recorded.input.insert(recorded.input.end(), _touches.begin(), _touches.end());
    std::stable_sort(recorded.input.begin(), recorded.input.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    if (!ended) {
        HostCall end;
        end.entryPoint = entry::find("nativeEnd");
        end.arguments = std::tuple<>();
        recorded.input.push_back({nextFrame, end});
    }
    return recorded;
}

}  // namespace desktop
