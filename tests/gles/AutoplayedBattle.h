// A real battle for the drawing tests: an example host script replayed
// through the entry points (settings, data, nativeInit, nativeRender per
// frame) and played by the automatic player, as `battle run --autoplay` does.
#pragma once

#include <sstream>
#include <string>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleSession.h"
#include "desktop/HostScript.h"

namespace gles_test {

// Path of a script in examples/.
std::string example(const std::string& name);

class AutoplayedBattle {
public:
    // Replays the script's calls up to and including nativeInit.
    explicit AutoplayedBattle(const std::string& script);
    // nativeEnd, as the host calls it when the battle is over.
    ~AutoplayedBattle();
    AutoplayedBattle(const AutoplayedBattle&) = delete;
    AutoplayedBattle& operator=(const AutoplayedBattle&) = delete;

    // The player's touches, then one nativeRender; false once the battle has ended.
    bool runFrame();
    // Runs frames until `frame` frames have run; false when the battle ends first.
    bool runUntil(int frame);
    int frame() const { return _session.frame(); }
    // The host commands the module sent.
    std::string commands() const { return _commands.str(); }

private:
    desktop::HostScript _script;
    std::ostringstream _commands;
    desktop::BattleSession _session;
    desktop::AutoPlayer _player;
};

}  // namespace gles_test
