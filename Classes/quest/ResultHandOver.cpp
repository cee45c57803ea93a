// The result hand-over: the host gets the result URL and closes the battle.
#include <string>

#include "combat/MyStates.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace {

// The party's status, then the total damage: a guarded value changed since
// its last read sets the verdict before the URL is built.
void checkGuardedValues(const QuestBattle& battle) {
    if (const MyStates* status = battle.playerStatus) {
        status->hp.verify();
        status->hpMax.verify();
    }
    battle.results.totalDamage.verify();
}

}  // namespace

void QuestBattle::menuCloseCallback(engine::Ref*) {
    // The end screen, the retire button and the debug button all lead here;
    // the result is handed over once.
    if (phase.resultHandedOver) return;
    phase.resultHandedOver = true;
    checkGuardedValues(*this);
    const std::string url = getResultUrl(phase.questCleared)->getText();
    // The log line shows everything but the host's check key.
    appendBattleLog(host::resultUrlLine(getMaskedResultUrl(phase.questCleared)));
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOn);
    host::send(host::command::kSetResultUrl, url);
    host::send(host::command::kEndActivity, host::argument::kEndActivity);
}
