// The player area's look: its two frames and two swirls in the area
// element's colour, and the dark curtain over the top of the screen.
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

// Restyles the player area and hangs or removes a dark curtain. The swirls get an endless turn
// plus a tint and fade, the frames just the tint and fade. Raising the curtain leaves the area
// alone, while dropping it also puts the area back to speed 1 and the element colour. The curtain
// is found by its tag, so no pointer to it is kept.
constexpr float kSwirlTurnSeconds = 2;  // one turn at speed 1
constexpr float kSwirlTurn = 360;
constexpr float kTintSeconds = 0.5f;
constexpr float kFlashTintSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;
constexpr uint8_t kFrameOpacity = 150;
constexpr uint8_t kSwirlOpacity = 180;
constexpr uint8_t kFlashSwirlOpacity = 255;

constexpr int kCurtainZ = 205;
constexpr engine::Vec2 kCurtainAnchor{0, 1};
constexpr engine::Vec2 kScreenTopLeft{0, 960};
constexpr uint8_t kCurtainOpacity = 178;
constexpr float kCurtainFadeSeconds = 0.2f;

void tintAndFade(engine::Node* node, float tintSeconds, engine::Color3B colour, uint8_t opacity) {
    if (!node) return;
    node->runAction(engine::TintTo::create(tintSeconds, colour));
    node->runAction(engine::FadeTo::create(kFadeSeconds, opacity));
}

}  // namespace

void QuestBattle::myEriaStateChange(float speed, bool flash) {
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* swirl = hud.areaSwirls[i];
        if (!swirl) continue;
        // Ends the previous endless turn, which would otherwise add to the new one. It must come
        // before the tint and fade below, or it would cancel those too.
        swirl->stopAllActions();
        const float turn = i == 0 ? kSwirlTurn : -kSwirlTurn;
        // The speed divides the turn time, so it must not be 0: speed 2 gives one turn in 1
        // second. The second swirl turns the opposite way.
        swirl->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSwirlTurnSeconds / speed, turn)));
    }
    const engine::Color3B colour = flash ? engine::Color3B::white() : BallSprite::getElementColor(areaElement);
    const float tintSeconds = flash ? kFlashTintSeconds : kTintSeconds;
    const uint8_t swirlOpacity = flash ? kFlashSwirlOpacity : kSwirlOpacity;
    tintAndFade(hud.leftAreaFrame, tintSeconds, colour, kFrameOpacity);
    tintAndFade(hud.rightAreaFrame, tintSeconds, colour, kFrameOpacity);
    for (engine::Sprite* swirl : hud.areaSwirls) tintAndFade(swirl, tintSeconds, colour, swirlOpacity);
}

void QuestBattle::blackOutEnabled(bool on, engine::Size size) {
    auto* curtain = static_cast<engine::Sprite*>(getChildByTag(node_tag::kBlackOutCurtain));
    if (!on) {
        if (!curtain) return;
        curtain->runAction(engine::Sequence::create(engine::FadeOut::create(kCurtainFadeSeconds),
                                                    RemoveNodeAction::create(curtain, true)));
        myEriaStateChange(1, false);
        return;
    }
    // A curtain still on the screen is reused and resized, so a repeated call adds no second one.
    if (!curtain) {
        curtain = engine::Sprite::create("black1x1.png");
        addChild(curtain, kCurtainZ, node_tag::kBlackOutCurtain);
    }
    // Anchored at its top left corner, the curtain grows right and down from the screen's top edge
    // when scaled.
    curtain->setAnchorPoint(kCurtainAnchor);
    curtain->setPosition(kScreenTopLeft);
    const engine::Size picture = curtain->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        curtain->setScale(size.width / picture.width, size.height / picture.height);
    curtain->setOpacity(kCurtainOpacity);
}
