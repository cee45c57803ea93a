// The floating number on the gauge line after the party takes damage or
// heals, with the coloured band that flashes there. Amounts of one kind add
// up while the number is still on screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "combat/SaturatingCast.h"
#include "combat/StatusDisplayTags.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/QuestBattle.h"

namespace {

const engine::Vec2 kGaugeLinePoint(320, 235);
constexpr float kScreenWidth = 640;

const engine::Color3B kDamageColour{255, 0, 0};
const engine::Color3B kRecoveryColour{0, 255, 255};
const engine::Color3B kEdgeColour{30, 0, 0};
constexpr float kNumberFontSize = 35;
constexpr int kNumberZ = 401;
constexpr int kNumberEdgeZ = 400;
constexpr float kBounceSeconds = 0.2f;
constexpr float kBounceHeight = 50;
constexpr float kBounceScale = 2;
constexpr float kHoldSeconds = 0.4f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kRise = 10;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.2f;

constexpr const char* kFlashPicture = "gurade_w.png";
constexpr float kFlashScaleY = 5;
constexpr int kFlashZ = 300;
constexpr float kFlashFadeSeconds = 0.5f;

// `amount` has to be non-negative, since the sign is written separately: '-' and 150 give "-150",
// a form that atoll reads back.
std::string signedText(char sign, long long amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%lld", sign, amount);
    return text;
}

// The number's new text: one kind adds to what the label shows, a change of
// kind shows the new amount alone.
std::string numberText(const engine::Label* shown, int amount, bool damage) {
    // Widened to long long before the absolute value is taken, so the lowest int, -2147483648,
    // gives 2147483648 instead of overflowing.
    long long sum = std::llabs(amount);
    if (shown) {
        // The label's own text is the running total; no field holds it. With "-120" showing,
        // damage of 30 gives "-150", while recovery of 50 gives "+50".
        const long long onScreen = std::atoll(shown->getString().c_str());
        if ((onScreen < 0) == damage) sum += std::llabs(onScreen);
    }
    return signedText(damage ? '-' : '+', sum);
}

// Bounce up and back at 0.2 s each, a hold of 0.4 s, then a fade of 0.5 s that outlasts the 0.2 s
// rise: 1.3 s until the node is removed. An amount arriving within that time still finds the
// number, even half faded.
void runNumberActions(engine::Node* label) {
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kBounceSeconds, {0, kBounceHeight}),
                              engine::ScaleTo::create(kBounceSeconds, kBounceScale)),
        engine::Spawn::create(engine::MoveBy::create(kBounceSeconds, {0, -kBounceHeight}),
                              engine::ScaleTo::create(kBounceSeconds, 1)),
        engine::DelayTime::create(kHoldSeconds),
        engine::Spawn::create(engine::MoveBy::create(kRiseSeconds, {0, kRise}),
                              engine::FadeOut::create(kFadeOutSeconds)),
        RemoveNodeAction::create(label, true)));
    // Runs beside the sequence, so a number that the caller set to opacity 0 appears during the
    // upward bounce.
    label->runAction(engine::FadeIn::create(kFadeInSeconds));
}

}  // namespace

// A positive amount is damage, a negative one recovery; zero shows neither number nor band. The
// number and its edge are two labels found by tag, reused while they exist and created otherwise.
void QuestBattle::setMyDamageLabel(int, float amount) {
    if (amount == 0) return;
    const bool damage = amount >= 0;
    setMyHPFlash(damage ? kDamageColour : kRecoveryColour);

    auto* label = dynamic_cast<engine::Label*>(getChildByTag(status_tag::kPartyNumber));
    // Each amount loses its fraction before it is added: two hits of 12.7 show -24, not -25.
    const std::string text = numberText(label, truncateToInt(amount), damage);
    if (label) {
        // The old sequence would otherwise remove the label partway through the new one.
        label->stopAllActions();
        label->setString(text);
    } else {
        label = engine::Label::create(text, OutlinedLabel::kFaceFont, kNumberFontSize);
        addChild(label, kNumberZ, status_tag::kPartyNumber);
    }
    // MoveBy is relative, so a label stopped in mid-bounce has to return to the line, or its
    // offset would carry over.
    label->setPosition(kGaugeLinePoint);
    label->setOpacity(0);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(damage ? kDamageColour : kRecoveryColour);

    auto* edge = dynamic_cast<engine::Label*>(getChildByTag(status_tag::kPartyNumberEdge));
    if (edge) {
        edge->setString(text);
        edge->stopAllActions();
    } else {
        edge = engine::Label::create(text, OutlinedLabel::kEdgeFont, kNumberFontSize);
        addChild(edge, kNumberEdgeZ, status_tag::kPartyNumberEdge);
    }
    edge->setAnchorPoint(label->getAnchorPoint());
    edge->setPosition(label->getPosition());
    edge->setOpacity(label->getOpacity());
    edge->setColor(kEdgeColour);

    runNumberActions(label);
    runNumberActions(edge);
}

void QuestBattle::setMyHPFlash(engine::Color3B colour) {
    while (engine::Node* band = getChildByTag(status_tag::kHitFlash)) removeChild(band);
    auto* band = engine::Sprite::create(kFlashPicture);
    const float width = band->getContentSize().width;
    band->setScaleY(kFlashScaleY);
    // Stretches the picture across the screen: one 64 wide gets scale 10. A width of 0 gives scale
    // 0 rather than a division by zero.
    band->setScaleX(width > 0 ? kScreenWidth / width : 0);
    band->setOpacity(255);
    band->setPosition(kGaugeLinePoint);
    band->setAnchorPoint({0.5f, 0});
    band->setColor(colour);
    band->setBlendFunc(engine::BlendFunc::additive());
    band->runAction(engine::Sequence::create(engine::FadeOut::create(kFlashFadeSeconds),
                                             RemoveNodeAction::create(band, true)));
    addChild(band, kFlashZ, status_tag::kHitFlash);
}
