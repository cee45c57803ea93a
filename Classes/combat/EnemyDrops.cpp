// Drops: an enemy's drop (and a stage's, at its last enemy) is granted once,
// counted for the result report and shown falling to the party.
#include <cstdint>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/Actions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FormattedText.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/RemoveNodeAction.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "webimage/WebSprite.h"

namespace {

// Drop categories ("drop_category_id").
constexpr int kNoDrop = -1;
constexpr int kAvatar = 0;
constexpr int kCoins = 1;
constexpr int kMemory = 2;
constexpr int kRemoteCoins = 4;
constexpr int kMemory2 = 5;
constexpr int kPlusAvatar = 8;

// The drop id's digits that name an avatar picture, and its rarity b.
constexpr int kPictureSetDivisor = 10000000;
constexpr int kPictureSetModulus = 10;
constexpr int kPictureNumberDivisor = 100000;
constexpr int kPictureNumberModulus = 100;
// Rarity 3 to 6 sparkles round the picture; above 6 the ring sparkles as it lands.
constexpr int kFirstSparklingRarity = 3;
constexpr int kLastSparklingRarity = 6;
constexpr float kSparklePeriod = 0.5f;

const engine::Vec2 kDropTarget(320, 288);
constexpr float kCentreX = 320;
constexpr float kPopScale = 1.5f;
constexpr float kPopSeconds = 0.5f;
constexpr float kFallSeconds = 0.3f;
constexpr float kFallEaseRate = 2;
constexpr float kShownSeconds = 1;
constexpr float kVanishSeconds = 0.1f;
constexpr float kVanishEaseRate = 5;
constexpr uint8_t kBlinkOpacity = 127;
constexpr float kBlinkSeconds = 0.05f;
// Drops on screen together share this tag, so a search by tag can't tell them apart.
constexpr int kDropTag = 489;
constexpr int kDropZ = 410;
constexpr int kItemGetSound = 21;
constexpr const char* kDropIconFolder = "/drop_icon";
constexpr const char* kDropIconPlaceholder = "icom_coin.png";

// For example, id 20700000 divided by 100000 is 207, whose last two digits give rarity 7; its
// picture set is 20700000 / 10000000 = 2.
int rarityOf(int id) { return id / kPictureNumberDivisor % kPictureNumberModulus; }

engine::Sprite* avatarPicture(int id, bool plus) {
    engine::Sprite* picture = engine::Sprite::create(
        CharaSprite::getEnemyFileName(id / kPictureSetDivisor % kPictureSetModulus, rarityOf(id), true));
    if (plus) {
        engine::Sprite* mark = engine::Sprite::create("plus_avatar.png");
        const engine::Size size = picture->getContentSize();
        // Puts the plus mark against the picture's right edge at half its height. As a child it
        // pops, falls and vanishes with the picture.
        mark->setPosition(size.width - mark->getContentSize().width * 0.5f, size.height * 0.5f);
        picture->addChild(mark);
    }
    return picture;
}

// A drop icon kept on the image server under "/drop_icon/<name>"; the bundled
// coin icon shows until it arrives, and stays when it cannot be fetched.
engine::Sprite* imageServerDropIcon(const std::string& name) {
    const std::string url = imageServerBaseUrl() + kDropIconFolder + "/" + name;
    if (WebSprite* icon = WebSprite::createWithURL(url, kDropIconPlaceholder)) return icon;
    return engine::Sprite::create(kDropIconPlaceholder);
}

// The picture of a drop; null for the categories that show nothing.
engine::Sprite* dropPicture(int category, int id) {
    // Only the avatar categories read `id`; the others show a fixed picture, so a coin drop looks
    // the same for any amount.
    switch (category) {
    case kAvatar:
        return avatarPicture(id, false);
    case kPlusAvatar:
        return avatarPicture(id, true);
    case kCoins:
        return engine::Sprite::create("icom_coin.png");
    case kMemory:
        return engine::Sprite::create("icom_memory1.png");
    case kRemoteCoins:
        return imageServerDropIcon("icom_coin2.png");
    case kMemory2:
        return engine::Sprite::create("icom_memory2.png");
    default:
        return nullptr;
    }
}

}  // namespace

// The meaning of `id` follows the category: for coins it is the amount, for avatars it encodes the
// picture. An enemy is granted a drop once, through `droppedEnemies`. A null enemy, used for the
// stage's drop, bypasses that check, so its caller must make sure to call once.
void QuestBattle::dropEnemyDrop(engine::Vec2 position, int category, int id, EnemyStates* enemy) {
    if (category == kNoDrop) return;
    if (enemy) {
        if (attack.droppedEnemies->containsObject(enemy)) return;
        attack.droppedEnemies->addObject(enemy);
    }
    if (category == kAvatar) {
        results.avatarCount += 1;
        if (hud.avatarCount) hud.avatarCount->setString(engine::formattedText("%02d", results.avatarCount));
    } else if (category == kCoins) {
        // The sum is formed in 64 bits, so it can't overflow before it is clamped to the int
        // range.
        results.coinTotal = clampToInt(int64_t{results.coinTotal} + id);
    }
    // Each granted drop is recorded, with both numbers as text, including categories that have no
    // counter or picture.
    engine::Dictionary* record = engine::Dictionary::create();
    record->setObject(engine::String::create(std::to_string(id)), "drop_id");
    record->setObject(engine::String::create(std::to_string(category)), "drop_category_id");
    drops->addObject(record);
    setDropItem(position, category, id, enemy);
}

// Purely the show: the drop is already counted and recorded, so returning early for a category
// without a picture loses nothing.
void QuestBattle::setDropItem(engine::Vec2 position, int category, int id, EnemyStates* enemy) {
    engine::Sprite* item = dropPicture(category, id);
    if (!item) return;
    const bool avatar = category == kAvatar || category == kPlusAvatar;
    const int rarity = rarityOf(id);
    if (avatar && rarity >= kFirstSparklingRarity && rarity <= kLastSparklingRarity) {
        // Rarity 3 gives 8 sparkles and 0.5 / 8 = 0.0625 s as the interval; rarity 6 gives 14.
        // More sparkles share the same half second.
        const int sparkles = (rarity + 1) * 2;
        setDecorationLight(item, sparkles, kSparklePeriod / static_cast<float>(sparkles));
    }

    engine::Vec2 target = kDropTarget;
    // The item lands below its enemy's x. An enemy exactly at the centre would share the spot of
    // the stage's drop at (320, 288), so its item lands one picture height higher.
    if (enemy) {
        target.x = enemy->getPositionX();
        if (enemy->getPositionX() == kCentreX) target.y += item->getContentSize().height;
    }
    item->setPosition(position);
    item->setOpacity(255);
    // Starts at nothing so that the elastic pop has something to grow from.
    item->setScale(0);

    // Keeps the sprite valid for the landing callback, which runs 0.8 s later.
    engine::RefPtr<engine::Sprite> landed = item;
    const bool rare = avatar && rarity > kLastSparklingRarity;
    // The steps last 0.5 s for the pop, 0.3 s for the fall, 1 s at rest and 0.1 s to vanish, 1.9 s
    // in all, after which the item removes itself.
    item->runAction(engine::Sequence::create(
        {engine::EaseElasticIn::create(engine::ScaleTo::create(kPopSeconds, kPopScale)),
         engine::EaseIn::create(engine::MoveTo::create(kFallSeconds, target), kFallEaseRate),
         engine::CallFunc::create([this, landed, rare] {
             if (sound) sound->Effect(kItemGetSound);
             if (rare) setDecorationLight2(landed.get());
         }),
         engine::DelayTime::create(kShownSeconds),
         engine::EaseIn::create(engine::ScaleTo::create(kVanishSeconds, 0), kVanishEaseRate),
         RemoveNodeAction::create(item, true)}));
    // The blink runs beside the sequence, one round every 0.1 s. It has no end of its own and
    // stops when the item is removed.
    item->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(kBlinkSeconds, kBlinkOpacity),
                                 engine::FadeTo::create(kBlinkSeconds, 255))));
    addChild(item, kDropZ, kDropTag);
}
