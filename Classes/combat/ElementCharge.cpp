// The per-turn element charge: completed chains are counted by element, the
// members of a charged element are marked to attack, and a chain of an
// element no member carries becomes an attack of the leader's.
#include <charconv>
#include <string>

#include "combat/AttackData.h"
#include "combat/CharaSprite.h"
#include "combat/ElementBits.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"

namespace {

// Marked members attack with a power not yet computed.
constexpr double kPowerToCompute = -1;
// The leader's attack for an element no member carries starts at the bottom
// line, with a third of the leader's attack value.
const engine::Vec2 kLeaderAttackStart(320, 235);
constexpr int kLeaderAttackDivisor = 3;

int countIn(const engine::String* text) { return text ? text->intValue() : 0; }

}  // namespace

void QuestBattle::addChargeAttrCount(int element) {
    const std::string key = std::to_string(element);
    const int count = countIn(chargeAttrCounts->stringForKey(key)) + 1;
    chargeAttrCounts->setObject(engine::String::create(std::to_string(count)), key);
}

int QuestBattle::getChargeAttrCount(int element) const {
    return countIn(chargeAttrCounts->stringForKey(std::to_string(element)));
}

void QuestBattle::resetChargeAttrCount() { chargeAttrCounts->removeAllObjects(); }

int QuestBattle::getNowChargeAttr() const {
    int bits = 0;
    for (const auto& [key, object] : chargeAttrCounts->items()) {
        int element = 0;
        if (std::from_chars(key.data(), key.data() + key.size(), element).ec != std::errc()) continue;
        if (countIn(dynamic_cast<const engine::String*>(object)) > 0) bits |= elementBit(element);
    }
    return bits;
}

bool QuestBattle::ElementAttackAlloc(int element) {
    bool matched = false;
    for (engine::Ref* object : *partyMembers) {
        auto* member = static_cast<CharaSprite*>(object);
        if (member->element != element && member->subElement != element) continue;
        if (member->power == 0) member->setPower(static_cast<float>(kPowerToCompute), true, false);
        matched = true;
    }
    return matched;
}

void QuestBattle::queueLeaderElementAttack(int element) {
    for (engine::Ref* object : *pendingElementAttacks)
        if (static_cast<AttackData*>(object)->element == element) return;
    const int attack = leader ? leader->attackValue.get() : 0;
    AttackData* pending = AttackData::create();
    pending->setAttackData(kLeaderAttackStart, element, static_cast<float>(attack / kLeaderAttackDivisor), 1);
    pendingElementAttacks->addObject(pending);
}
