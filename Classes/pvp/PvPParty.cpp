// Building the two sides from the party records and placing them in their
// five columns: the allies at the bottom, the rivals at the top.
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "host/MasterDataLookup.h"
#include "presentation/OutlinedLabel.h"
#include "pvp/PvPBattle.h"

namespace {

// Member kinds ("type" of the party record).
constexpr int kLeaderKind = 1;
constexpr int kSupportKind = 4;
constexpr int kNoId = -1;
constexpr int kUnplacedSlot = -1;
// The leader's column; the others fill the rest from the left.
constexpr int kLeaderSlot = 2;
// A "p_id" from this value up is a fixed slot.
constexpr int kFirstFixedSlot = 1;

constexpr int kSlots = 5;
constexpr float kColumnOrigin = 35;  // (640 - 570) / 2
constexpr float kColumnPitch = 114;
constexpr float kBodyOffset = 57;  // a body stands in the middle of its column
constexpr float kAllyBodyY = 85.5f;
constexpr float kRivalBodyY = 593.5f;
constexpr float kAllyIconY = 0;
constexpr float kRivalIconY = 749;

// Draw order at creation; placement raises bodies and icons by kind.
constexpr int kCharaBaseZ = 310;
constexpr int kPowerLabelBaseZ = 350;
struct PlacedZ {
    int body;
    int icon;
};
constexpr PlacedZ kAllyLeaderZ = {312, 316};
constexpr PlacedZ kAllyMemberZ = {310, 314};
constexpr PlacedZ kRivalLeaderZ = {316, 312};
constexpr PlacedZ kRivalMemberZ = {314, 310};

// The attack interval: 0.7 s at attack 3000, shorter above, longer below.
constexpr int kBaseAttack = 3000;
constexpr double kAttackUnit = 1000;
constexpr double kRateBelowBase = 0.05;
constexpr double kRateAboveBase = 0.03;
constexpr float kFastestRate = 1.15f;
constexpr float kBaseInterval = 0.7f;

bool inColumns(int slot) { return slot >= 0 && slot < kSlots; }

void raise(engine::Node* node, int z) {
    if (engine::Node* parent = node->getParent()) parent->reorderChild(node, z);
}

}  // namespace

engine::Vec2 PvPBattle::getCharaPositionAtNumber(bool ally, int slot) {
    const float y = ally ? kAllyBodyY : kRivalBodyY;
    if (!inColumns(slot)) return {kBodyOffset, y};
    return {kColumnOrigin + kBodyOffset + kColumnPitch * static_cast<float>(slot), y};
}

engine::Vec2 PvPBattle::getCharaPositionAtNumber_icon(bool ally, int slot) {
    const float y = ally ? kAllyIconY : kRivalIconY;
    if (!inColumns(slot)) return {0, y};
    return {kColumnOrigin + kColumnPitch * static_cast<float>(slot), y};
}

float PvPBattle::getLaunchTime(const CharaSprite& character) {
    const int attack = character.attackValue;
    const double steps = (static_cast<double>(attack) - kBaseAttack) / kAttackUnit;
    float rate = static_cast<float>(1 + (attack < kBaseAttack ? kRateBelowBase : kRateAboveBase) * steps);
    if (rate >= kFastestRate) rate = kFastestRate;
    return kBaseInterval / rate;
}

void PvPBattle::initCharacters(bool ally, const engine::Array* records) {
    if (records) {
        for (size_t i = 0; i < records->count(); ++i)
            createCharacter(ally, dynamic_cast<const engine::Dictionary*>(records->objectAtIndex(i)),
                            static_cast<int>(i));
    }
    placeSide(ally);
}

void PvPBattle::createCharacter(bool ally, const engine::Dictionary* record, int index) {
    PvPChara* character = PvPChara::create();
    character->rivalSide = !ally;
    character->partyIndex = index;
    // A record without a card (or no record at all) is an empty slot; absent
    // numbers count as 0.
    const int cardId = host::intOr(record, "card_id", PvPChara::kEmptyCard);
    if (cardId == PvPChara::kEmptyCard) {
        character->getCharaSprite(index, PvPChara::kEmptyCard, 0, 0, 0, 0, 0);
        character->slot = kUnplacedSlot;
        character->setVisible(false);
        character->getIcon()->setVisible(false);
    } else {
        character->getCharaSprite(index, cardId, host::intOr(record, "hp", 0), host::intOr(record, "attr", 0),
                                  host::intOr(record, "ap", 0), host::intOr(record, "rp", 0),
                                  host::intOr(record, "type", 0));
        character->leader = character->type == kLeaderKind;
        character->skillCount = 0;
        character->skillGauge = 0;
        character->userId = host::intOr(record, "user_id", kNoId);
        character->slot = host::intOr(record, "p_id", kNoId);
        character->pType = host::intOr(record, "p_type", 0);
        character->awakeningRecords = record->get<engine::Array>("nt_skill");
        character->attackInterval = getLaunchTime(*character);
        character->PvPInit();
    }
    (ally ? allyCharas : rivalCharas).emplace_back(character);
    if (character->type == kSupportKind) return;
    addChild(character, kCharaBaseZ - index);
    addChild(character->getIcon(), kCharaBaseZ - index);
    addChild(character->getPowerLabel(), kPowerLabelBaseZ - index);
}

void PvPBattle::placeSide(bool ally) {
    int placed = 0;  // members other than the leader placed so far
    for (const engine::RefPtr<PvPChara>& character : side(ally)) {
        const bool leader = character->type == kLeaderKind;
        if (leader) {
            character->slot = kLeaderSlot;
        } else {
            if (character->slot < kFirstFixedSlot) character->slot = placed < kLeaderSlot ? placed : placed + 1;
            ++placed;
        }
        character->setPosition(getCharaPositionAtNumber(ally, character->slot));
        character->homePosition = character->getPosition();
        character->getIcon()->setPosition(getCharaPositionAtNumber_icon(ally, character->slot));
        const PlacedZ& z = ally ? (leader ? kAllyLeaderZ : kAllyMemberZ) : (leader ? kRivalLeaderZ : kRivalMemberZ);
        raise(character.get(), z.body);
        raise(character->getIcon(), z.icon);
    }
}
