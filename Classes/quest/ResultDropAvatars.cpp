// The avatars among the drops and their picture row, shown in the pause,
// retire and give-up dialogs.
#include "combat/CharaSprite.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"
#include "host/MasterDataLookup.h"
#include "presentation/SpritesNode.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kAvatarCategory = 0;
// An avatar with a bonus: it carries the plus mark.
constexpr int kPlusAvatarCategory = 8;
// Matches neither avatar category, so a drop without a category id is left out of the row.
constexpr int kNoCategory = -1;
constexpr const char* kPlusMarkPicture = "plus_avatar.png";

// The row: this wide, one row height more per four avatars.
constexpr float kRowWidth = 500;
constexpr float kRowHeight = 70;
constexpr int kAvatarsPerRowStep = 4;

// The drop id's digits that name the avatar picture.
constexpr int kPictureSetDivisor = 10000000;
constexpr int kPictureSetModulus = 10;
constexpr int kPictureNumberDivisor = 100000;
constexpr int kPictureNumberModulus = 100;

int categoryOf(const engine::Dictionary* drop) { return host::intOr(drop, "drop_category_id", kNoCategory); }

engine::Sprite* avatarSprite(const engine::Dictionary* drop) {
    const int id = host::intOr(drop, "drop_id", 0);
    // The picture is named by digits inside the id. For 23456789, the division by 10000000 gives
    // 2, so the set is 2; the division by 100000 gives 234, whose last two digits make the number
    // 34.
    engine::Sprite* avatar = engine::Sprite::create(CharaSprite::getEnemyFileName(
        id / kPictureSetDivisor % kPictureSetModulus, id / kPictureNumberDivisor % kPictureNumberModulus, true));
    if (categoryOf(drop) == kPlusAvatarCategory) {
        engine::Sprite* mark = engine::Sprite::create(kPlusMarkPicture);
        const engine::Size markSize = mark->getContentSize();
        // Puts the mark's middle half a mark in from the right and bottom edges: on an avatar 70
        // wide, a mark of 20 by 20 sits at (60, 10).
        mark->setPosition(avatar->getContentSize().width - markSize.width * 0.5f, markSize.height * 0.5f);
        avatar->addChild(mark);
    }
    return avatar;
}

}  // namespace

// A null list gives an empty array, so callers can count the result without a null check. The
// order of the drops is kept.
engine::Array* QuestBattle::getDropAvatarArray(const engine::Array* drops) {
    engine::Array* avatars = engine::Array::create();
    if (!drops) return avatars;
    for (engine::Ref* object : *drops) {
        auto* drop = dynamic_cast<engine::Dictionary*>(object);
        // An element that is not a dictionary gets kNoCategory and is skipped like any other drop.
        const int category = drop ? categoryOf(drop) : kNoCategory;
        if (category == kAvatarCategory || category == kPlusAvatarCategory) avatars->addObject(drop);
    }
    return avatars;
}

SpritesNode* QuestBattle::getDropAvatarSpritesNode(const engine::Array* drops) {
    const engine::Array* avatars = getDropAvatarArray(drops);
    // Without avatars there is no row at all, so the caller has to expect null.
    if (avatars->empty()) return nullptr;
    // The division is done on integers before the conversion: 3 avatars give 0 and a height of 70,
    // 4 give 1 and 140, 9 give 2 and 210.
    const auto rows = static_cast<float>(static_cast<int>(avatars->count()) / kAvatarsPerRowStep);
    SpritesNode* row = SpritesNode::create({kRowWidth, rows * kRowHeight + kRowHeight});
    row->setAnchorPoint({0.5f, 0.5f});
    // The cast can go unchecked because getDropAvatarArray lets only dictionaries through.
    for (engine::Ref* object : *avatars) row->addSprite(avatarSprite(static_cast<engine::Dictionary*>(object)));
    return row;
}
