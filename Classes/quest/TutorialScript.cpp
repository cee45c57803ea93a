// The tutorial script's clock: the timer of the next command, which runs
// down with the tap phase's clock; the commands of a stage one after
// another; and the commands parked until their game event.
#include "quest/TutorialScript.h"

#include <cmath>

#include "engine/base/FormattedText.h"
#include "engine/base/String.h"
#include "host/MasterDataLookup.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kFirstStage = 1;
// The result of a command that waits for the OK button of its window.
constexpr int kWaitsForOk = 0;
constexpr int kParked = 1;

engine::Dictionary* firstCommand(const engine::Array& commands) { return commands.at<engine::Dictionary>(0); }

// Seconds before the command runs: its "time", 0 when absent or no number.
float waitBefore(const engine::Dictionary* command) {
    const float time = host::floatOr(command, "time", 0);
    return std::isnan(time) ? 0 : time;
}

}  // namespace

TutorialScript::TutorialScript(QuestBattle& battle)
    : _battle(battle), _parked(engine::Dictionary::create()), _arrows(engine::Array::create()) {}

TutorialScript::~TutorialScript() = default;

void TutorialScript::startFirstStage() { startTimerOfFirstCommand(kFirstStage); }

void TutorialScript::startTimerOfFirstCommand(int stage) {
    const engine::Dictionary* first = firstCommand(*_battle.getStageCommand(stage));
    if (host::hasKey(first, "time")) _battle.setTutorialCommandSchedule(true, waitBefore(first));
}

void TutorialScript::tapPhaseStep(float dt, float clockStep) {
    const bool timeStopped = _battle.turn.speedChangeActive && _battle.turn.speedChangeFactor <= 0;
    _timeStoppedSeconds = timeStopped ? _timeStoppedSeconds + dt : 0;
    if (_timeStoppedSeconds > kLongestTimeStop) endSpeedChangeCommand();

    Schedule& timer = _battle.phase.tutorialCommandSchedule;
    if (!timer.on || _battle.phase.messagesHeld) return;
    timer.timer -= clockStep;
    if (timer.timer <= 0) doTutorialCommand();
}

void TutorialScript::stageStarted() {
    if (startStageCommands()) removeCommandArrow();
}

bool TutorialScript::startStageCommands() {
    if (_battle.phase.tutorialCommandSchedule.on) return false;
    if (_battle.getStageCommand(_battle.stage.stageNo)->empty()) return false;
    startTimerOfFirstCommand(_battle.stage.stageNo);
    return true;
}

bool TutorialScript::holdsStageStart() {
    entryCommandExe("5");
    return _window && _window->opened;
}

// Each command that is due at once runs in this loop rather than through a
// nested call, so that a long run of commands without a wait needs no stack.
void TutorialScript::doTutorialCommand() {
    for (;;) {
        engine::Array* commands = _battle.getStageCommand(_battle.stage.stageNo);
        engine::RefPtr<engine::Dictionary> command(firstCommand(*commands));
        // A command without a number ends the stage's script.
        if (!host::hasKey(command.get(), "cmd_id")) {
            _battle.setTutorialCommandSchedule(false, 0);
            return;
        }
        commands->removeObjectAtIndex(0);
        if (setCommand(command.get()) == kWaitsForOk) {
            _battle.setTutorialCommandSchedule(false, 0);
            return;
        }
        if (commands->empty()) {
            _battle.setTutorialCommandSchedule(false, 0);
            return;
        }
        const float wait = waitBefore(firstCommand(*commands));
        if (wait != 0) {
            _battle.setTutorialCommandSchedule(true, wait);
            return;
        }
    }
}

void TutorialScript::setCommandTimeSchedule() {
    const engine::Array* commands = _battle.getStageCommand(_battle.stage.stageNo);
    if (commands->empty()) {
        _battle.setTutorialCommandSchedule(false, 0);
        return;
    }
    const float wait = waitBefore(firstCommand(*commands));
    if (wait == 0) doTutorialCommand();
    else _battle.setTutorialCommandSchedule(true, wait);
}

// The events are raised with their number ("4"); a command parks under the
// integer of its "entry_id", so that an id the host wrote as a number
// ("4.000000") waits for the same event.
int TutorialScript::setCommand(engine::Dictionary* command) {
    const int entry = host::intOr(command, "entry_id", 0);
    if (entry == 0) return commandExe(command);
    command->removeObjectForKey("entry_id");
    _parked->setObject(command, engine::formattedText("%d", entry));
    return kParked;
}

void TutorialScript::entryCommandExe(const std::string& id) {
    engine::RefPtr<engine::Dictionary> command(_parked->get<engine::Dictionary>(id));
    if (!command) return;
    _parked->removeObjectForKey(id);
    setCommand(command.get());
}
