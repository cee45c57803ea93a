// The party at set-up: one character per friend party record, their places
// on screen by kind, and the party's start hit points.
#include <algorithm>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "engine/base/String.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kNoId = -1;

// Member kinds ("type" of the party record).
constexpr int kLeaderKind = 1;
constexpr int kLargeMemberKind = 2;
constexpr int kLargePassiveMemberKind = 3;
constexpr int kSupportKind = 4;

// Draw order at creation; placement raises bodies and icons by kind.
constexpr int kMemberBaseZ = 310;
constexpr int kMemberLabelBaseZ = 350;
constexpr float kMissileFactor = 0.1f;
constexpr int kMinimumMissilePower = 1;

// Large members stand at positions 5 and 6; small members from position 1.
constexpr int kFirstLargePosition = 5;
constexpr float kSmallMemberBodyScale = 0.7f;

struct Placement {
    int bodyZ;
    float iconHeight;  // the icon is scaled to this height
    int iconZ;
};
constexpr Placement kLeaderPlacement = {312, 110, 316};
constexpr Placement kLargeMemberPlacement = {311, 110, 315};
constexpr Placement kSmallMemberPlacement = {310, 77, 314};

using host::intOr;

// Reorders through the parents of body and icon, so both must already be children of the layer:
// addMemberToLayer has to run first. Support members never get there and are therefore never
// placed.
void place(CharaSprite* member, int position, const Placement& placement) {
    member->setPosition(CharaSprite::PositionAtNumber(position));
    // Read back after the move, so the home position is the place on screen just given.
    member->homePosition = member->getPosition();
    member->getParent()->reorderChild(member, placement.bodyZ);
    engine::Sprite* icon = member->getIcon();
    icon->setPosition(CharaSprite::PositionAtNumber_icon(position));
    float pictureHeight = icon->getContentSize().height;
    // Scales the picture to the wanted height whatever its own size: a leader icon 220 high gets
    // 110 / 220 = 0.5. A picture without height keeps its scale, which avoids a division by zero.
    if (pictureHeight > 0) icon->setScale(placement.iconHeight / pictureHeight);
    icon->getParent()->reorderChild(icon, placement.iconZ);
}

}  // namespace

// The slot advances even for an entry that is no dictionary, so a member's partyIndex stays the
// position of its record in friendParty.
void QuestBattle::createParty() {
    int slot = 0;
    for (engine::Ref* object : friendParty->snapshot()) {
        if (auto* record = dynamic_cast<engine::Dictionary*>(object)) createPartyMember(record, slot);
        ++slot;
    }
}

void QuestBattle::createPartyMember(engine::Dictionary* record, int slot) {
    auto* member = CharaSprite::create();
    member->partyIndex = slot;
    int cardId = intOr(record, "card_id", CharaSprite::kEmptyCard);
    // An empty card still yields a member, hidden and without hit points, so that its slot is
    // represented in partyMembers. The early return keeps it out of the leader choice and the hit
    // point total.
    if (cardId == CharaSprite::kEmptyCard) {
        member->getCharaSprite(slot, CharaSprite::kEmptyCard, 0, 0, 0, 0, 0);
        member->pId = kNoId;
        member->setVisible(false);
        member->getIcon()->setVisible(false);
        partyMembers->addObject(member);
        if (member->type != kSupportKind) addMemberToLayer(member, slot);
        return;
    }

    int hp = intOr(record, "hp", 0);
    member->getCharaSprite(slot, cardId, hp, intOr(record, "attr", 0), intOr(record, "ap", 0), intOr(record, "rp", 0),
                           intOr(record, "type", 0));
    member->subElement = intOr(record, "sub_attr", 0);
    member->userId = intOr(record, "user_id", kNoId);
    member->pId = intOr(record, "p_id", kNoId);
    member->voiceId = intOr(record, "voice_id", kNoId);
    member->awakeningRecords = record->get<engine::Array>("nt_skill");
    partyMembers->addObject(member);

    if (member->type == kLeaderKind) {
        member->leader = true;
        leader = member;
        // The cast drops the fraction and the minimum catches weak leaders: attack 57 gives 5.7
        // and so 5, attack 8 gives 0.8, cut to 0 and raised to 1.
        tuning.balkanPower =
            std::max(kMinimumMissilePower, static_cast<int>(static_cast<float>(member->attackValue) * kMissileFactor));
        areaElement = member->element;
    }
    // Support members stay off the layer and add nothing to the party's hit points.
    if (member->type != kSupportKind) {
        addMemberToLayer(member, slot);
        partyHpTotal += hp;
    }
}

void QuestBattle::addMemberToLayer(CharaSprite* member, int slot) {
    // Earlier slots draw in front: slot 0 gets 310, slot 2 gets 308. The labels count down from
    // 350 in the same way.
    addChild(member, kMemberBaseZ - slot);
    addChild(member->getIcon(), kMemberBaseZ - slot);
    addChild(member->getPowerLabel(), kMemberLabelBaseZ - slot);
    addChild(member->getSubPowerLabel(), kMemberLabelBaseZ - slot);
}

void QuestBattle::placeParty() {
    int largeMembers = 0;
    int smallMembers = 0;
    for (engine::Ref* object : partyMembers->snapshot()) {
        auto* member = static_cast<CharaSprite*>(object);
        switch (member->type) {
        case kLeaderKind:
            place(member, 0, kLeaderPlacement);
            break;
        case kLargeMemberKind:
        case kLargePassiveMemberKind:
            // The increment comes after use here, so large members take 5, then 6; the small ones
            // below count up first and start at 1, as position 0 is the leader's.
            place(member, kFirstLargePosition + largeMembers++, kLargeMemberPlacement);
            break;
        case kSupportKind:
            hiddenMembers->addObject(member);
            break;
        default:
            place(member, ++smallMembers, kSmallMemberPlacement);
            // Multiplies the scale the body already has, so a second run would shrink it again, to
            // 0.49.
            member->setScale(member->getScaleX() * kSmallMemberBodyScale, member->getScaleY() * kSmallMemberBodyScale);
            break;
        }
    }
    // Support members leave the party list only once the loop above has gathered them. After that,
    // a place in partyMembers need not equal partyIndex.
    for (engine::Ref* member : hiddenMembers->snapshot()) partyMembers->removeObject(member);
}

// Needs hpMax to be set already, since the start value is capped by it: with a maximum of 5000,
// 7000 becomes 5000. A negative value other than the unset mark becomes 0.
void QuestBattle::applyStartHp() {
    if (i_StartHP == kStartHpUnset) return;
    float maximum = playerStatus->hpMax;
    float start = static_cast<float>(i_StartHP);
    if (start > maximum) start = maximum;
    else if (i_StartHP < 0) start = 0;
    playerStatus->setHP(start);
}
