// The picture a ball wears: the host's download when there is one, else the
// bundled picture of the role, and the spent look of a tapped ball.
#include <cstdint>

#include "combat/EnemyStates.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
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

}  // namespace

void BallSprite::reLoadEnemyTexture(bool spent) {
    if (skillBall) return;

    if (enemyType == enemy_type::kBonusItem) {
        uint8_t opacity = getOpacity();
        engine::Texture2D* texture = getFileTexture(getBallFileName(enemyType, ballElement, enemyNumber));
        if (!texture) {
            int number = inRange(enemyNumber, kFirstBundledNumber, kLastBonusNumber) ? enemyNumber
                                                                                       : kBonusFallbackNumber;
            texture = bundledPicture(getBallFileName(enemyType, kBonusPictureElement, number));
        }
        wearPicture(texture);
        setOpacity(opacity);
        return;
    }

    int pictureElement = spent ? Element_None : ballElement;
    engine::Texture2D* texture = getFileTexture(getBallFileName(enemyType, pictureElement, enemyNumber));
    if (!texture) {
        if (!spent && enemyType == enemy_type::kMiniBoss) {
            texture = bundledPicture(getBallFileName(enemyType, pictureElement, kMiniBossBundledNumber));
        } else {
            // The number itself is kept: a later look-up (the spent picture)
            // still asks the downloads for the ball's own number.
            int number = inRange(enemyNumber, kFirstBundledNumber, kLastBundledNumber) ? enemyNumber
                                                                                         : kFirstBundledNumber;
            texture = bundledPicture(getBallFileName(enemyType, pictureElement, number));
        }
    }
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
