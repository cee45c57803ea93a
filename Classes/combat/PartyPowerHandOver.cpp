// The tap combat's hand-overs to the party's power: completed chains are
// counted by element (the attack turns them into power); the power itself
// and the leader's attack for an element no member carries come with the
// attack.
#include <string>

#include "combat/CharaSprite.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"

void QuestBattle::addChargeAttrCount(int element) {
    const std::string key = std::to_string(element);
    const engine::String* count = chargeAttrCounts->stringForKey(key);
    chargeAttrCounts->setObject(engine::String::create(std::to_string((count ? count->intValue() : 0) + 1)), key);
}

void QuestBattle::resetChargeAttrCount() { chargeAttrCounts->removeAllObjects(); }

bool QuestBattle::ElementAttackAlloc(int element) const {
    for (engine::Ref* object : *partyMembers) {
        const auto* member = static_cast<const CharaSprite*>(object);
        if (member->element == element || member->subElement == element) return true;
    }
    return false;
}

void QuestBattle::queueLeaderElementAttack(int) {}

void QuestBattle::reLoadAllPower() {}
