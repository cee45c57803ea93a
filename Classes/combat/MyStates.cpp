/*
 * Keeps the party's hit points and animates the gauge that shows them. getStatusWindow has to run
 * first, because it builds the parts that every later refresh uses without a null check. After
 * that a setter changes hp or hpMax and calls HPBarRef, or HPBarRefRestore for a heal, which
 * compares the new fill with shownHp, the value drawn last, and then stores hp there. The loss
 * cover hides the empty end of the bar, while the change strip marks the latest difference and
 * shrinks away. The protection countdown runs apart from this and drives only the white flash.
 */
#include "combat/MyStates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/SaturatingCast.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"

namespace {

constexpr unsigned kBatchCapacity = 29;
constexpr float kGaugeWidth = 640;
constexpr float kGaugeHeight = 29;
const engine::Vec2 kBackgroundAnchor(0, 0.95f);
// The fill leaves this margin on each side of the bar.
constexpr float kBarMargin = 7;
constexpr float kCoverY = 2;
constexpr float kStripY = 2;
constexpr float kStripHeight = 23;
const engine::Color3B kLossColor{255, 19, 19};
constexpr int kCoverZ = 10;
constexpr int kStripZ = 20;
constexpr int kFlashZ = 25;
constexpr int kSparkleZ = 50;
constexpr float kHpFontSize = 25;
const engine::Vec2 kHpLabelAnchor(0.5f, 1);
constexpr float kBarChangeTime = 1;
constexpr uint8_t kRestoredStripOpacity = 51;
// Sparkles per point of regained fill, and at most this many.
constexpr float kSparklesPerPoint = 0.045f;
constexpr int kMaxSparkles = 10;

constexpr float kSparkleStartScale = 0.1f;
// Shine and ring both fill this life exactly: 4 turns of 2/15 s, 4/25 + 28/75 s of shine scaling
// and 28/75 + 4/25 s of ring scaling each make 8/15 s. Change these times together.
constexpr float kSparkleLife = 8.0f / 15;
constexpr float kShineTurnTime = 2.0f / 15;
constexpr float kShineTurn = 90;
constexpr unsigned kShineTurns = 4;
constexpr float kShineGrowTime = 4.0f / 25;
constexpr float kShineGrow = 30;
constexpr float kShineShrinkTime = 28.0f / 75;
constexpr float kShineShrink = 0.1f;
constexpr float kRingGrowTime = 28.0f / 75;
constexpr float kRingGrow = 22.5f;
constexpr float kRingSwellTime = 4.0f / 25;
constexpr float kRingSwell = 1.25f;
constexpr uint32_t kSparkleSpread = 50;
// Flash length under protection: this share of the protection left, plus the shortest flash.
constexpr float kFlashPerProtectionSecond = 0.1f;
constexpr float kShortestFlash = 0.25f;
constexpr float kSparkleSpreadHalf = 25;
constexpr float kSparkleRise = 50;

// The fraction is cut off, so 0.9 HP reads as 0. Padding to five places keeps the text equally
// long up to 99999.
std::string hpText(float hp) {
    char text[32];
    std::snprintf(text, sizeof text, "HP%5d", truncateToInt(hp));
    return text;
}

float orZeroIfNan(float value) { return std::isnan(value) ? 0 : value; }

}  // namespace

MyStates* MyStates::create() {
    auto* gauge = new MyStates();
    // A missing picture leaves a batch without texture; the gauge still works.
    gauge->initWithTexture(engine::TextureCache::shared().addImage("player_color.png"), kBatchCapacity);
    gauge->autorelease();
    return gauge;
}

// Defined here because the header only forward-declares the sprite and label types that the RefPtr
// members release.
MyStates::~MyStates() = default;

void MyStates::getStatusWindow(float hp_, float maximum) {
    hp = hp_;
    hpMax = maximum;
    // Starting level with hp makes the first refresh find no difference, so the gauge opens
    // without a strip.
    shownHp = hp_;
    protectionTime = 0;

    background = engine::Sprite::create("black1x1.png");
    background->setScale(kGaugeWidth, kGaugeHeight);
    background->setAnchorPoint(kBackgroundAnchor);

    bar = engine::Sprite::create("hp.png");
    bar->setAnchorPoint({0, 1});

    lossCover = engine::Sprite::create("hpM.jpg");
    lossCover->setPosition(bar->getContentSize().width - kBarMargin, kCoverY);
    // Anchored at its right edge, the cover grows leftwards over the fill from the bar's inner
    // right end.
    lossCover->setAnchorPoint({1, 0});
    lossCover->setScaleY(1);
    bar->addChild(lossCover, kCoverZ);

    flashOverlay = engine::Sprite::create("white1x1.png");
    flashOverlay->setScale(kGaugeWidth, kGaugeHeight);
    flashOverlay->setAnchorPoint({0, 0});
    flashOverlay->setOpacity(0);
    bar->addChild(flashOverlay, kFlashZ);

    changeStrip = engine::Sprite::create("white1x1.png");
    changeStrip->setAnchorPoint({0, 0});
    changeStrip->setScale(0, kStripHeight);
    changeStrip->setColor(kLossColor);
    changeStrip->setOpacity(255);
    bar->addChild(changeStrip, kStripZ);

    char text[48];
    std::snprintf(text, sizeof text, "HP%5d/%5d", truncateToInt(hp), truncateToInt(hpMax));
    hpLabel = OutlinedLabel::create(text, kHpFontSize);
    hpLabel->setAnchorPoint(kHpLabelAnchor);
    hpLabel->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);

    HPBarRef(true);
}

void MyStates::setHP(float value) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order.
    hp = std::clamp(value, 0.0f, std::max(hpMax.get(), 0.0f));
    HPBarRef(true);
}

void MyStates::changeHP(float change) {
    // Leaving early also spares a strip that is still shrinking; a refresh would start its second
    // over again.
    if (change == 0) return;
    // With 300 of 1000 HP, a change of 450 ends at 0 and a change of -900 ends at 1000.
    hp = std::max(std::min(hp - change, hpMax.get()), 0.0f);
    HPBarRef(true);
}

void MyStates::restoreHP(float amount) {
    if (amount == 0) return;
    hp = std::max(std::min(hp + amount, hpMax.get()), 0.0f);
    HPBarRefRestore(true);
}

void MyStates::setHPMAX(float maximum, bool alsoSetHp) {
    hpMax = maximum;
    if (alsoSetHp) hp = maximum;
    HPBarRef(true);
}

float MyStates::innerWidth() const { return bar->getContentSize().width - 2 * kBarMargin; }

float MyStates::fillRatio() const { return hpMax > 0 ? hp.get() / hpMax.get() : 0; }

// Must run before shownHp is updated. A loss gives positive growth, a heal negative: on an inner
// width of 600, falling from 1000 to 750 of 1000 HP adds 600 * (1 - 0.75) = 150. What is left of a
// strip still shrinking is kept, so quick hits add up. A maximum of 0 makes the division infinite
// or NaN, and both count as no growth.
float MyStates::grownStripScale() const {
    float growth = orZeroIfNan(innerWidth() * (shownHp / hpMax.get() - fillRatio()));
    if (std::isinf(growth)) growth = 0;
    return orZeroIfNan(changeStrip->getScaleX()) + growth;
}

void MyStates::HPBarRef(bool animate) {
    float ratio = fillRatio();
    float width = innerWidth();

    lossCover->stopAllActions();
    float coverWidth = lossCover->getContentSize().width;
    // With 750 of 1000 HP on an inner width of 600, a cover picture 10 wide is scaled to 600 / 10
    // * 0.25 = 15 and hides 150 points.
    lossCover->setScaleX(coverWidth > 0 ? width / coverWidth * (1 - ratio) : 0);

    float stripScale = grownStripScale();
    changeStrip->setPosition(width * ratio + kBarMargin, kStripY);
    changeStrip->setColor(kLossColor);
    changeStrip->setOpacity(255);
    changeStrip->stopAllActions();
    // A negative strip means the fill has grown, which this refresh shows without a strip; only
    // HPBarRefRestore draws regained points.
    if (stripScale < 0 || !animate) {
        changeStrip->setScaleX(0);
    } else {
        changeStrip->setScaleX(stripScale);
        changeStrip->runAction(engine::ScaleTo::create(kBarChangeTime, 0, changeStrip->getScaleY()));
    }

    shownHp = hp;
    showHpText();
}

void MyStates::HPBarRefRestore(bool animate) {
    float ratio = fillRatio();
    float width = innerWidth();
    float coverWidth = lossCover->getContentSize().width;
    float coverScale = coverWidth > 0 ? width / coverWidth * (1 - ratio) : 0;
    if (lossCover->getScaleX() != coverScale) {
        lossCover->stopAllActions();
        // The cover draws back over a second instead of jumping, and restoreHPShine reads its
        // scale on the way, so the sparkles follow the moving end of the fill.
        if (animate) lossCover->runAction(engine::ScaleTo::create(kBarChangeTime, coverScale, lossCover->getScaleY()));
        else lossCover->setScaleX(coverScale);
    }

    float stripScale = grownStripScale();
    changeStrip->stopAllActions();
    changeStrip->setColor(engine::Color3B::white());
    changeStrip->setPosition(width * ratio + kBarMargin, kStripY);
    // After a heal the scale is normally negative, which mirrors the strip to the left of its
    // anchor, so it lies over the points just regained.
    changeStrip->setScaleX(stripScale);
    changeStrip->setOpacity(255);

    std::vector<engine::FiniteTimeAction*> together = {
        engine::ScaleTo::create(kBarChangeTime, 0, changeStrip->getScaleY()),
        engine::FadeTo::create(kBarChangeTime, kRestoredStripOpacity)};
    // Rounding down moves a negative value away from 0, so even a tiny regained strip gets one
    // sparkle. A strip of -60 gives -2.7, hence -3: three sparkles, a third of a second apart. One
    // of -300 gives -14, which is capped at 10.
    int sparkles = static_cast<int>(std::floor(stripScale * kSparklesPerPoint));
    if (animate && sparkles != 0) {
        int count = std::min(std::abs(sparkles), kMaxSparkles);
        // The bar hangs in the scene, not under this node, so the action holds its own reference
        // to keep the gauge alive until it is done.
        engine::RefPtr<MyStates> self(this);
        together.push_back(engine::Repeat::create(
            engine::Sequence::create(engine::CallFunc::create([self] { self->restoreHPShine(); }),
                                     engine::DelayTime::create(1.0f / static_cast<float>(count))),
            static_cast<unsigned>(count)));
    }
    changeStrip->runAction(engine::Spawn::create(together));

    shownHp = hp;
    showHpText();
}

void MyStates::restoreHPShine() {
    auto* sparkle = engine::Node::create();
    // This is the right end of the visible fill: a cover placed at 607 and 150 points wide puts
    // the sparkle at 457.
    float x = lossCover->getPositionX() - lossCover->getContentSize().width * lossCover->getScaleX();
    float spread = static_cast<float>(engine::Random::shared().next() % kSparkleSpread);
    float barHeight = bar->getContentSize().height;
    sparkle->setPosition(x, spread - kSparkleSpreadHalf - barHeight);
    bar->addChild(sparkle, kSparkleZ);

    auto* shine = engine::Sprite::create("restore_shine.jpg");
    auto* ring = engine::Sprite::create("restore_ring.jpg");
    // Scaling is by factors from here on, so the start size must not be 0. The shine ends at 0.1 *
    // 30 * 0.1 = 0.3, the ring at 0.1 * 22.5 * 1.25, about 2.8.
    for (engine::Sprite* part : {shine, ring}) {
        part->setBlendFunc(engine::BlendFunc::additive());
        part->setScale(kSparkleStartScale);
        sparkle->addChild(part);
    }
    shine->runAction(engine::Spawn::create(
        engine::FadeOut::create(kSparkleLife),
        engine::Repeat::create(engine::RotateBy::create(kShineTurnTime, kShineTurn), kShineTurns),
        engine::Sequence::create(engine::ScaleBy::create(kShineGrowTime, kShineGrow),
                                 engine::ScaleBy::create(kShineShrinkTime, kShineShrink))));
    ring->runAction(engine::Spawn::create(
        engine::FadeOut::create(kSparkleLife),
        engine::Sequence::create(engine::ScaleBy::create(kRingGrowTime, kRingGrow),
                                 engine::ScaleBy::create(kRingSwellTime, kRingSwell))));
    sparkle->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSparkleLife, {0, barHeight + kSparkleRise}),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
}

void MyStates::HPFlash(float seconds) {
    // Stopping the old flash also drops its closing callback, which would otherwise clear
    // `flashing` in the middle of the new one.
    flashOverlay->stopAllActions();
    flashOverlay->setOpacity(0);
    flashing = true;
    engine::RefPtr<MyStates> self(this);
    flashOverlay->runAction(engine::Sequence::create(engine::FadeIn::create(seconds / 2),
                                                     engine::FadeOut::create(seconds / 2),
                                                     engine::CallFunc::create([self] { self->flashing = false; })));
}

void MyStates::protectionStep(float clockStep) {
    if (!(protectionTime > 0)) return;
    protectionTime -= clockStep;
    // A new flash waits until the last one has ended. With 2 s left it takes 0.2 + 0.25 = 0.45 s,
    // and close to the end about 0.25 s.
    if (!flashing) HPFlash(protectionTime * kFlashPerProtectionSecond + kShortestFlash);
    if (protectionTime <= 0) {
        protectionTime = 0;
        // Cleared at once, so that protection given again right away starts its own flash; one
        // already running fades out by itself.
        flashing = false;
    }
}

void MyStates::showHpText() { hpLabel->setString(hpText(hp)); }
