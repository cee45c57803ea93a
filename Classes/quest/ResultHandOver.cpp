// The result hand-over: the host gets the result URL and closes the battle.
#include <string>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace {

// Every stage enemy's and mini-boss's hit points and maximum.
void checkEnemies(const engine::Array& enemies) {
    for (engine::Ref* object : enemies) {
        if (const auto* enemy = dynamic_cast<const EnemyStates*>(object)) {
            enemy->hp.verify();
            enemy->hpMax.verify();
        }
    }
}

// Every party member's attack value and power.
void checkParty(const engine::Array& members) {
    for (engine::Ref* object : members) {
        if (const auto* member = dynamic_cast<const CharaSprite*>(object)) {
            member->attackValue.verify();
            member->power.verify();
        }
    }
}

// The party's status, the party, the enemies, the combo counts, then the
// total damage: a guarded value changed since its last read sets the verdict
// before the URL is built.
void checkGuardedValues(const QuestBattle& battle) {
    if (const MyStates* status = battle.playerStatus) {
        status->hp.verify();
        status->hpMax.verify();
    }
    if (battle.partyMembers) checkParty(*battle.partyMembers);
    if (battle.hiddenMembers) checkParty(*battle.hiddenMembers);
    if (battle.enemies) checkEnemies(*battle.enemies);
    checkEnemies(battle.tapCombat.miniBosses());
    const ChainRun& run = battle.tapCombat.chainRun();
    run.rengekiCount.verify();
    run.maxRengeki.verify();
    run.hitCount.verify();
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
