// The bonus icon: the picture of the running bonus item beside the party's
// status area. At most one shows; a new one replaces it, and one that goes
// is squashed flat and tall before it leaves.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/BonusState.h"

namespace {

constexpr int kItemBallType = 5;
constexpr int kItemPictureElement = 1;
constexpr engine::Vec2 kIconPosition{590, 285};
constexpr int kIconZ = 400;
constexpr float kSquashSeconds = 0.5f;
constexpr float kSquashScaleX = 0;
constexpr float kSquashScaleY = 2;

}  // namespace

void QuestBattle::Bonusitem_setBonusIcon(int id) {
    Bonusitem_removeBonusIcon();
    const std::string name = BallSprite::getBallFileName(kItemBallType, kItemPictureElement, id);
    engine::Texture2D* downloaded = BallSprite::getFileTexture(name);
    engine::Sprite* icon = downloaded ? engine::Sprite::createWithTexture(downloaded) : engine::Sprite::create(name);
    icon->setPosition(kIconPosition);
    addChild(icon, kIconZ, bonus_item::kIconTag);
}

void QuestBattle::Bonusitem_removeBonusIcon() {
    engine::Node* icon = getChildByTag(bonus_item::kIconTag);
    if (!icon) return;
    icon->setTag(engine::kNodeTagInvalid);
    icon->runAction(engine::Sequence::create(engine::ScaleBy::create(kSquashSeconds, kSquashScaleX, kSquashScaleY),
                                             RemoveNodeAction::create(icon, true)));
}
