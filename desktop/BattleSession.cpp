/*
 * Replays the host's calls and input against the module and counts the frames. start applies the
 * settings and the script's calls, runFrame plays one frame, and finish closes the module. ended
 * is checked before each scripted call, touch and render, so once the module has asked to end,
 * only the nativeEnd of finish is still sent.
 */
#include "desktop/BattleSession.h"

#include <string>

#include "desktop/ResourceRoot.h"
#include "host/EntryPoints.h"

namespace desktop {


SurfaceSize scriptSurface(const HostScript& script, const std::string& path) {
    for (size_t i = 0; i < script.calls.size(); ++i) {
        const HostCall& call = script.calls[i];
        if (std::string(call.name()) != "nativeInit") continue;
        auto [width, height] = std::get<std::tuple<int, int>>(call.arguments);
        if (width <= 0 || height <= 0)
            throw HostScriptError(path + ": calls[" + std::to_string(i) + "] nativeInit: expected a surface size above 0, got " +
                                  std::to_string(width) + "x" + std::to_string(height));
        return {width, height};
    }
    throw HostScriptError(path + ": the calls never reach nativeInit, so there is no battle to run "
                          "(battle inspect shows the host data)");
}

// The script is kept by reference and must outlive the session.
BattleSession::BattleSession(const HostScript& script, std::ostream& commands) : _script(script), _log(commands) {}

void BattleSession::start(std::optional<float> defaultFrameStep) {
    const HostSettings& settings = _script.settings;
    // The settings go in before the first call, so that nativeInit already runs under them.
    if (settings.seed) nativeSetRandomSeed(*settings.seed);
    if (auto step = settings.frameStep ? settings.frameStep : defaultFrameStep) nativeSetFrameStep(*step);
    if (settings.imageServer) nativeSetImageServer(*settings.imageServer);
    if (auto root = settings.resourceRoot ? settings.resourceRoot : defaultResourceRoot()) nativeSetResourceRoot(*root);
    if (settings.writablePath) nativeSetWritablePath(*settings.writablePath);
    for (const HostCall& call : _script.calls) {
        if (ended()) return;
        perform(call);
    }
}

void BattleSession::runFrame(const std::vector<Touch>& touches) {
    // Events are taken in list order, and those of earlier frames are caught up: if the script's
    // calls already rendered two frames, the first runFrame applies the events of frames 0, 1 and
    // 2.
    for (; _nextEvent < _script.input.size() && _script.input[_nextEvent].frame <= _frame; ++_nextEvent) {
        if (ended()) return;
        perform(_script.input[_nextEvent].call);
    }
    for (const Touch& touch : touches) {
        if (ended()) return;
        sendTouch(touch);
    }
    if (ended()) return;
    nativeRender();
    // The log moves to the next number only after the render, so commands sent while frame 5 is
    // drawn still belong to frame 5.
    if (_booted) _log.setFrame(++_frame);
}

void BattleSession::finish() {
    if (_endCalled) return;
    nativeEnd();
    _endCalled = true;
}

void BattleSession::perform(const HostCall& call) {
    invoke(call);
    std::string name = call.name();
    if (name == "nativeInit") {
        _booted = true;
    } else if (name == "nativeRender" && _booted) {
        // A nativeRender before nativeInit is still called but not counted, which keeps frame 0
        // the first one after nativeInit.
        _log.setFrame(++_frame);
    } else if (name == "nativeEnd") {
        _endCalled = true;
    }
}

}  // namespace desktop
