/*
 * Steps a scripted battle at a fixed 60 frames per second, feeding the automatic player's touches
 * into the session before each frame.
 */
#include "gles/AutoplayedBattle.h"

namespace gles_test {

namespace {
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr double kPlayerSkill = 0.5;
}  // namespace

std::string example(const std::string& name) { return std::string(BATTLE_EXAMPLES) + "/" + name; }

// The player is seeded from the session, so the session must be constructed first.
AutoplayedBattle::AutoplayedBattle(const std::string& script)
    : _script(desktop::readHostScriptFile(script)),
      _session(_script, _commands),
      _player(static_cast<uint64_t>(_session.seed()), kPlayerSkill) {
    _session.start(kFrameStep);
}

AutoplayedBattle::~AutoplayedBattle() { _session.finish(); }

bool AutoplayedBattle::runFrame() {
    if (_session.ended()) return false;
    _session.runFrame(_player.touchesBeforeFrame());
    return !_session.ended();
}

// A frame already reached returns true without running anything.
bool AutoplayedBattle::runUntil(int frame) {
    while (_session.frame() < frame)
        if (!runFrame()) return false;
    return true;
}

}  // namespace gles_test
