/*
 * Replays a host script's calls, input events and replies into the module's entry points, and
 * keeps the frame count they are timed by. A caller uses start(), then runFrame() until ended(),
 * then finish(), and may go on with startNextBattle(). Two cursors, _nextCall and _nextEvent, move
 * forward through the script across all its battles, while the frame count and the end flag begin
 * anew for each. Once ended() is true, the replay loops stop making calls.
 */
#include "desktop/BattleSession.h"

#include <string>

#include "desktop/ResourceRoot.h"
#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/MessageBox.h"
#include "engine/core/AudioPlayer.h"
#include "host/EntryPoints.h"

namespace desktop {

namespace {

bool isEnd(const HostCall& call) { return std::string(call.name()) == "nativeEnd"; }

// The engine keeps a copy of every host command and, in its silent sound
// backend, of every sound request, for tests to read. This host writes the
// commands out as they come, so each battle starts with none kept: battle
// after battle in one process, they would pile up.
void dropEngineRecords() {
    engine::MessageBox::clearRecorded();
    if (auto* silent = dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioPlayer::shared().getBackend()))
        silent->clearRequests();
}

}  // namespace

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

int battleCount(const HostScript& script) {
    int count = 1;
    // The last call is left out because a nativeEnd there opens no further battle: init, end,
    // init, end counts 2, not 3.
    for (size_t i = 0; i + 1 < script.calls.size(); ++i)
        if (isEnd(script.calls[i])) ++count;
    return count;
}

BattleSession::BattleSession(const HostScript& script, std::ostream& commands)
    : _script(script), _log(commands), _replies(script.replies) {
    // The listener captures this session's address, so the object must stay where it was built.
    _log.setListener([this](const std::string& title, int frame) { _replies.commandSent(title, frame); });
}

// Settings go in before the first call is replayed. The script's own frame step wins over the
// default; with neither, no step is set, as when a battle is played in real time.
void BattleSession::start(std::optional<float> defaultFrameStep) {
    dropEngineRecords();
    const HostSettings& settings = _script.settings;
    if (settings.seed) nativeSetRandomSeed(*settings.seed);
    if (auto step = settings.frameStep ? settings.frameStep : defaultFrameStep) nativeSetFrameStep(*step);
    if (settings.imageServer) nativeSetImageServer(*settings.imageServer);
    if (auto root = settings.resourceRoot ? settings.resourceRoot : defaultResourceRoot()) nativeSetResourceRoot(*root);
    if (settings.writablePath) nativeSetWritablePath(*settings.writablePath);
    performBattleCalls();
}

void BattleSession::performBattleCalls() {
    // Stops on the nativeEnd without making it: the battle still has to be played, and finish()
    // makes that call later.
    for (; _nextCall < _script.calls.size() && !isEnd(_script.calls[_nextCall]); ++_nextCall) {
        if (ended()) return;
        perform(_script.calls[_nextCall]);
    }
}

void BattleSession::runFrame(const std::vector<Touch>& touches) {
    // Events are taken in script order, so one that is not yet due holds back those behind it. One
    // whose frame has already passed is applied now, and one of an earlier battle is skipped.
    for (; _nextEvent < _script.input.size() && _script.input[_nextEvent].battle <= _battle &&
           _script.input[_nextEvent].frame <= _frame;
         ++_nextEvent) {
        if (ended()) return;
        if (_script.input[_nextEvent].battle == _battle) perform(_script.input[_nextEvent].call);
    }
    while (const HostCall* reply = _replies.takeDue(_frame)) {
        if (ended()) return;
        perform(*reply);
    }
    for (const Touch& touch : touches) {
        if (ended()) return;
        sendTouch(touch);
    }
    if (ended()) return;
    nativeRender();
    // Renders before nativeInit are not counted. playOneBattle takes an unchanged frame number as
    // its signal to stop.
    if (_booted) _log.setFrame(++_frame);
}

void BattleSession::finish() {
    // The flag keeps nativeEnd to one call per battle, whether the script or the host makes it.
    if (_endCalled) return;
    nativeEnd();
    _endCalled = true;
}

bool BattleSession::startNextBattle() {
    // The nativeEnd that closes this battle has been made by finish().
    if (_nextCall + 1 >= _script.calls.size()) return false;
    ++_nextCall;
    ++_battle;
    // Events left for the battle that ended are dropped with it.
    while (_nextEvent < _script.input.size() && _script.input[_nextEvent].battle < _battle) ++_nextEvent;
    _frame = 0;
    _booted = false;
    // Cleared before the calls are replayed, since performBattleCalls() gives up as soon as
    // ended() is true.
    _endCalled = false;
    _log.startBattle();
    _replies.clear();
    performBattleCalls();
    return true;
}

void BattleSession::perform(const HostCall& call) {
    invoke(call);
    std::string name = call.name();
    if (name == "nativeInit") {
        _booted = true;
    } else if (name == "nativeRender" && _booted) {
        // A nativeRender written in the script advances the count as runFrame() does, so a
        // battle's first runFrame() may start above frame 0.
        _log.setFrame(++_frame);
    } else if (name == "nativeEnd") {
        _endCalled = true;
    }
}

}  // namespace desktop
