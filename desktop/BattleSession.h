// Plays a host script frame by frame; `battle run` and `battle play` drive it
// with their own drawing backend and clock.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/HostCommandLog.h"
#include "desktop/HostScript.h"
#include "desktop/Touches.h"

namespace desktop {

struct SurfaceSize {
    int width = 0;
    int height = 0;
};

// The surface the first nativeInit of the script read from `path` asks for;
// throws HostScriptError when the script never calls nativeInit, since then
// there is no battle, or asks for an empty surface.
SurfaceSize scriptSurface(const HostScript& script, const std::string& path);

class BattleSession {
public:
    // Host commands are written to `commands` from construction on.
    BattleSession(const HostScript& script, std::ostream& commands);

    // Applies the settings, then replays the calls. Without a frame step in
    // the settings, `defaultFrameStep` is used when given. Without a resource
    // root, BATTLE_ASSETS or the assets folder beside the program is used.
    void start(std::optional<float> defaultFrameStep);

    // The number of the next frame; frames count from 0 after nativeInit.
    int frame() const { return _frame; }
    // The module sent "endActivity", or the script itself called nativeEnd.
    bool ended() const { return _log.endActivitySent() || _endCalled; }

    // Applies the input events of the next frame and `touches`, then runs
    // that frame, unless the battle ends on the way.
    void runFrame(const std::vector<Touch>& touches = {});

    // Calls nativeEnd, as the host does after "endActivity", unless the
    // script already did.
    void finish();

private:
    void perform(const HostCall& call);

    const HostScript& _script;
    HostCommandLog _log;
    size_t _nextEvent = 0;
    int _frame = 0;
    bool _booted = false;
    bool _endCalled = false;
};

}  // namespace desktop
