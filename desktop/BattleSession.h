// Plays a host script frame by frame; `battle run`, `battle play` and
// `battle simulate` drive it with their own drawing backend and clock.
//
// A script may hold several battles in a row, as a host plays them: a
// nativeEnd among the calls closes the battle before it, and the calls after
// it set up and start the next one once that battle has ended. Each battle
// counts its frames from 0 after its nativeInit and takes the input events
// numbered for it. The script's replies answer the module's commands in
// every battle.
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

// How many battles the script holds: one, and one more for every nativeEnd
// among its calls that further calls follow.
int battleCount(const HostScript& script);

class BattleSession {
public:
    // Host commands are written to `commands` from construction on.
    BattleSession(const HostScript& script, std::ostream& commands);

    // Applies the settings, then replays the calls of the first battle.
    // Without a frame step in the settings, `defaultFrameStep` is used when
    // given. Without a resource root, BATTLE_ASSETS or the assets folder
    // beside the program is used.
    void start(std::optional<float> defaultFrameStep);

    // The number of the next frame; frames count from 0 after nativeInit.
    int frame() const { return _frame; }
    // The battle being played, from 0.
    int battle() const { return _battle; }
    // The script's random seed (0 when it sets none): the automatic player's too.
    int seed() const { return _script.settings.seed.value_or(0); }
    // The module sent "endActivity", or the script itself called nativeEnd.
    bool ended() const { return _log.endActivitySent() || _endCalled; }
    // The host commands of the battle so far.
    const HostCommandLog& commands() const { return _log; }

    // Applies the input events of the next frame and `touches`, then runs
    // that frame, unless the battle ends on the way.
    void runFrame(const std::vector<Touch>& touches = {});

    // Calls nativeEnd, as the host does after "endActivity", unless the
    // script already did.
    void finish();

    // After finish: replays the calls of the next battle, if the script holds
    // one, and returns true; false at the end of the script.
    bool startNextBattle();

private:
    void perform(const HostCall& call);
    // Replays calls from _nextCall up to the next nativeEnd among them.
    void performBattleCalls();

    const HostScript& _script;
    HostCommandLog _log;
    PendingReplies _replies;
    size_t _nextCall = 0;
    size_t _nextEvent = 0;
    int _battle = 0;
    int _frame = 0;
    bool _booted = false;
    bool _endCalled = false;
};

}  // namespace desktop
