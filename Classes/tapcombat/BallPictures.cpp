// The picture a ball wears: the host's download when there is one, else the
// bundled picture of the role, and the spent look of a tapped ball.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "combat/EnemyStates.h"
#include "engine/base/Ref.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "presentation/BattlePictureCache.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"

namespace {

// Bundled ball pictures exist for numbers 1 to 5; others wear number 1.
constexpr int kFirstBundledNumber = 1;
constexpr int kLastBundledNumber = 5;
// Bundled bonus item pictures are element 1, numbers 1 to 10; others wear number 2.
constexpr int kBonusPictureElement = 1;
constexpr int kLastBonusNumber = 10;
constexpr int kBonusFallbackNumber = 2;
// A mini-boss without a download wears bundled number 1 of its element.
constexpr int kMiniBossBundledNumber = 1;
constexpr uint8_t kSpentOpacity = 130;
// Enemy balls and bonus items are shown this wide, whatever their picture.
constexpr float kShownWidth = 100;

engine::Texture2D* bundledPicture(const std::string& name) { return engine::TextureCache::shared().addImage(name); }

bool inRange(int value, int first, int last) { return value >= first && value <= last; }

// The download of the ball's own picture, else the bundled one its role
// falls back to. A bonus item's look is the same spent or not.
engine::Texture2D* findPicture(int type, int element, int number, bool spent) {
    if (engine::Texture2D* downloaded = BallSprite::getFileTexture(BallSprite::getBallFileName(type, element, number)))
        return downloaded;
    if (type == enemy_type::kBonusItem) {
        int bundled = inRange(number, kFirstBundledNumber, kLastBonusNumber) ? number : kBonusFallbackNumber;
        return bundledPicture(BallSprite::getBallFileName(type, kBonusPictureElement, bundled));
    }
    if (!spent && type == enemy_type::kMiniBoss)
        return bundledPicture(BallSprite::getBallFileName(type, element, kMiniBossBundledNumber));
    // The number itself is kept: a later look-up (the spent picture) still
    // asks the downloads for the ball's own number.
    int bundled = inRange(number, kFirstBundledNumber, kLastBundledNumber) ? number : kFirstBundledNumber;
    return bundledPicture(BallSprite::getBallFileName(type, element, bundled));
}

struct PictureKey {
    int type, element, number;
    bool spent;
    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    size_t operator()(const PictureKey& key) const {
        uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(key.type)) << 40) ^
                          (static_cast<uint64_t>(static_cast<uint32_t>(key.element)) << 20) ^
                          static_cast<uint32_t>(key.number) ^ (key.spent ? 1ULL << 63 : 0);
        return std::hash<uint64_t>{}(packed);
    }
};

// The pictures chosen in this battle: the downloads do not change while a
// battle runs, nor do the bundled pictures, so each choice is made once and
// a breaking ball formats no name and reads no file.
struct ChosenPictures {
    unsigned generation = 0;
    std::unordered_map<PictureKey, engine::RefPtr<engine::Texture2D>, PictureKeyHash> chosen;
};

engine::Texture2D* pictureFor(int type, int element, int number, bool spent) {
    if (!BattlePictureCache::keepsDownloads()) return findPicture(type, element, number, spent);
    static ChosenPictures pictures;
    if (pictures.generation != BattlePictureCache::generation()) {
        pictures.chosen.clear();
        pictures.generation = BattlePictureCache::generation();
    }
    auto [entry, added] = pictures.chosen.try_emplace(PictureKey{type, element, number, spent});
    if (added) entry->second = findPicture(type, element, number, spent);
    return entry->second.get();
}

}  // namespace

void BallSprite::reLoadEnemyTexture(bool spent) {
    if (skillBall) return;

    if (enemyType == enemy_type::kBonusItem) {
        uint8_t opacity = getOpacity();
        wearPicture(pictureFor(enemyType, ballElement, enemyNumber, false));
        setOpacity(opacity);
        return;
    }

    engine::Texture2D* texture = pictureFor(enemyType, spent ? Element_None : ballElement, enemyNumber, spent);
    wearPicture(texture);
    if (spent) {
        setOpacity(kSpentOpacity);
        return;
    }
    if (enemyType != enemy_type::kSmallBall) return;
    for (engine::Sprite* trail : {trailA.get(), trailB.get()}) {
        if (!trail) continue;
        trail->setTexture(texture);
        trail->setOpacity(0);
        trail->setScale(getScaleX(), getScaleY());
    }
}

void BallSprite::wearPicture(engine::Texture2D* texture) {
    setTexture(texture);
    float width = texture ? texture->getContentSize().width : 0;
    bool shownWide = enemyType == enemy_type::kSmallBall || enemyType == enemy_type::kBonusItem;
    // A missing picture has no width to scale from; the ball keeps scale 1.
    setScale(shownWide && width > 0 ? kShownWidth / width : 1.0f);
}
