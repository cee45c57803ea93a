// The result hand-over: the host gets the result URL and closes the battle.
#include <string>

#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace {
// The result URL's query (stage, outcome, gains, statistics) is added by the
// result report; until then the host receives the bare path.
constexpr const char* kResultPath = "[domain]/battleResult/update";
}  // namespace

void QuestBattle::resultHandOver() {
    // The end screen, the retire button and the debug button all lead here;
    // the result is handed over once.
    if (phase.resultHandedOver) return;
    phase.resultHandedOver = true;
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOn);
    host::send(host::command::kSetResultUrl, kResultPath);
    host::send(host::command::kEndActivity, host::argument::kEndActivity);
}
