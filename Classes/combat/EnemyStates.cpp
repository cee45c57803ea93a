/*
 * Builds an enemy's picture and status display from its record and keeps the display in step with
 * the hit points. getStatusWindow comes first: it stores the record, from which the picture is
 * chosen, and the layout is then measured from that picture. Later damage goes through changeHP,
 * which clamps the hit points and has HPBarRef redraw the bars and labels from them. Attack and
 * defence stay stored as base values, while the skill's rates and addends sit beside them and are
 * combined at each read. The methods that draw on the meter return early while there is none.
 */
#include "combat/EnemyStates.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "combat/BossSkillData.h"
#include "combat/EnemyStatusLook.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/base/FormattedText.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/DownloadedPicture.h"

namespace {

// Party positions on the 640 by 960 design screen: x at 0.2, 0.5 and 0.8 of
// the width, y at 0.85 of the height and 50 points higher at the sides.
constexpr engine::Vec2 kCentrePosition(320, 816);
constexpr engine::Vec2 kLeftPosition(128, 866);
constexpr engine::Vec2 kRightPosition(512, 866);
// The boss stands at 0.87 of the height.
constexpr engine::Vec2 kBossPosition(320, 835.2f);
constexpr engine::Vec2 kBossAnchor(0.5f, 0.65f);
constexpr engine::Vec2 kEnemyAnchor(0.5f, 0.5f);
// The boss glow sits higher, at 1.3 of half the picture's height.
constexpr float kBossGlowHeightFactor = 1.3f;

using enemy_status::kBarHeight;
using enemy_status::kBarInset;
using enemy_status::kBarInsetTotal;
using enemy_status::kEnemyMeter;
using enemy_status::kLabelFont;
using enemy_status::kSkillGaugeColour;
using enemy_status::kWhiteSquare;

constexpr const char* kBossMeter = "meterL.png";
constexpr const char* kChargeGlow = "glow_half.jpg";
constexpr const char* kTargetMark = "lock1.png";
constexpr const char* kTapMark = "tap.png";
constexpr const char* kTapRing = "tapMaru.png";
constexpr const char* kLockMark = "lock.png";
constexpr const char* kLabelEdgeFont = "histrical_L_edge_B.ttf";
constexpr float kHpLabelFontSize = 15;
constexpr const char* kHpLabelFormat = "HP %5d";
constexpr engine::Vec2 kHpEdgeLabelAnchor(0, 0.05f);

constexpr float kLossBarShrinkSeconds = 1;
constexpr engine::Color3B kHpBarColour{255, 19, 19};
// Target and lock marks hang 65 points below the meter's top edge.
constexpr float kMarkOffsetY = -65;
// Room between the skill gauge and the target mark.
constexpr float kSkillGaugeMargin = 20;
// A flashed meter stays this long, then fades out.
constexpr float kStatusShownSeconds = 0.5f;
constexpr float kStatusFadeSeconds = 0.2f;

// z-orders under the enemy and under the meter.
constexpr int kGlowZ = 1;
constexpr int kSkillGaugeZ = 2;
// The loss bar lies under the hit-point bar, so the red bar stays whole where the two meet.
constexpr int kLossBarZ = 1;
constexpr int kHpBarZ = 2;
constexpr int kMeterMarkZ = 5;
constexpr int kTapMarkZ = 1;
constexpr int kElementSquareZ = -1;
constexpr int kEdgeLabelZ = -1;

// Bundled pictures by type: (type, number) of the file name, element from the enemy.
struct BundledPicture {
    int type;
    int number;
};
constexpr BundledPicture kBossPicture{enemy_type::kBoss, 1};
constexpr BundledPicture kPartyEnemyPicture{enemy_type::kPartyEnemy, 2};
// Stands in for every type other than boss and party enemy, not just for mini-bosses.
constexpr BundledPicture kOtherEnemyPicture{enemy_type::kMiniBoss, 1};

// Makes an empty bar: x scale 0, anchored at its lower left corner so that it grows to the right
// from the inset. Callers use the x scale as the bar's length and add the bar to its meter
// themselves.
engine::Sprite* makeBar(engine::Color3B colour) {
    engine::Sprite* bar = engine::Sprite::create(kWhiteSquare);
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(kBarInset, kBarInset);
    bar->setScale(0, kBarHeight);
    bar->setColor(colour);
    return bar;
}

engine::Vec2 centreOf(const engine::Node& node) {
    engine::Size size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}

// The rates are multiplied together and applied first, then the addends are added unscaled. Base
// 100 with rates 1.5, 1, 2 and addends 10, 0, -5 gives 300, then 305. Neutral slots (rate 1,
// addend 0) leave the base unchanged.
int scaledValue(int base, const float (&rates)[kEnemySkillSourceCount],
                const int (&adds)[kEnemySkillSourceCount]) {
    float product = rates[0] * rates[1] * rates[2];
    // The sum is kept in 64 bits so that three large addends cannot overflow it before clampToInt
    // brings it back into int range.
    int64_t total = truncateToInt(static_cast<float>(base) * product);
    for (int add : adds) total += add;
    return clampToInt(total);
}

// The fraction is cut off, so an enemy with 0.9 hit points left reads 0 though it is not yet at
// zero.
std::string hpText(double hp) {
    return engine::formattedText(kHpLabelFormat, truncateToInt(hp));
}

}  // namespace

EnemyStates* EnemyStates::create() { return engine::createWithInit<EnemyStates>(); }

// The order matters: ReloadTexture reads resourceId, enemyType and element, and buildStatusDisplay
// measures the picture that ReloadTexture set. Call it once per enemy, because the display's
// children are added anew each time. The hit-point bar starts at length 0 and gets its real length
// from the first HPBarRef.
void EnemyStates::getStatusWindow(int resource, int type, int number, int elementValue, float hpValue,
                                  float hpMaxValue, int turnAttack, int defence) {
    resourceId = resource;
    enemyType = type;
    enemyNumber = number;
    element = elementValue;
    hp = hpValue;
    hpMax = hpMaxValue;
    turnAp = turnAttack;
    def = defence;
    initBossSkill();
    ReloadTexture();
    // Only the boss gets its place here; for other types the position is left as it was.
    if (enemyType == enemy_type::kBoss) setPosition(kBossPosition);
    buildStatusDisplay();
}

void EnemyStates::ReloadTexture() {
    // Read before the texture changes and put back afterwards, so that a reload in the middle of a
    // fade does not change how opaque the enemy is.
    uint8_t opacity = getOpacity();
    engine::Texture2D* texture = getFileTexture(getEnemyFileName_resouseID(resourceId));
    if (!texture) {
        BundledPicture bundled = enemyType == enemy_type::kBoss         ? kBossPicture
                                 : enemyType == enemy_type::kPartyEnemy ? kPartyEnemyPicture
                                                                        : kOtherEnemyPicture;
        texture = engine::TextureCache::shared().addImage(
            getEnemyFileName(bundled.type, element, bundled.number, true));
    }
    setTexture(texture);
    setOpacity(opacity);
    setAnchorPoint(enemyType == enemy_type::kBoss ? kBossAnchor : kEnemyAnchor);
}

// Two coordinate systems are in play: glow and skill gauge are placed in the enemy's picture,
// bars, marks and hit-point labels in the meter. The meter itself gets no parent here, and only
// its RefPtr keeps it alive until the caller attaches it.
void EnemyStates::buildStatusDisplay() {
    bool boss = enemyType == enemy_type::kBoss;
    engine::Size size = getContentSize();

    hpMeter = engine::Sprite::create(boss ? kBossMeter : kEnemyMeter);
    hpMeter->setAnchorPoint(engine::Vec2(0.5f, 1));
    float meterWidth = hpMeter->getContentSize().width;

    chargeGlow = engine::Sprite::create(kChargeGlow);
    chargeGlow->setScale(0);
    chargeGlow->setBlendFunc(engine::BlendFunc::additive());
    // For a picture 200 points high the boss glow sits at 1.3 * 200 / 2 = 130, that of other
    // enemies at the middle, 100.
    chargeGlow->setPosition(size.width / 2, boss ? kBossGlowHeightFactor * size.height / 2 : size.height / 2);
    addChild(chargeGlow, kGlowZ);

    hpBar = makeBar(kHpBarColour);
    hpMeter->addChild(hpBar, kHpBarZ);
    hpLossBar = makeBar(engine::Color3B::white());
    hpMeter->addChild(hpLossBar, kLossBarZ);

    engine::Vec2 markPosition(meterWidth / 2, kMarkOffsetY);
    targetMark = engine::Sprite::create(kTargetMark);
    targetMark->setVisible(false);
    targetMark->setPosition(markPosition);
    // Tap mark, tap ring and element square are children of the target mark, so they are centred
    // in its own coordinates and move, turn and hide with it.
    engine::Vec2 markCentre = centreOf(*targetMark);
    tapMark = engine::Sprite::create(kTapMark);
    tapRing = engine::Sprite::create(kTapRing);
    for (engine::Sprite* mark : {tapMark, tapRing}) {
        mark->setPosition(markCentre);
        mark->setVisible(false);
        targetMark->addChild(mark, kTapMarkZ);
    }
    elementSquare = engine::Sprite::create(kWhiteSquare);
    elementSquare->setColor(getElementColor2(element));
    elementSquare->setPosition(markCentre);
    elementSquare->setVisible(false);
    targetMark->addChild(elementSquare, kElementSquareZ);
    hpMeter->addChild(targetMark, kMeterMarkZ);

    lockMark = engine::Sprite::create(kLockMark);
    // Unlike the target mark, this one is hidden by opacity and stays visible as a node, so
    // showing it means raising its opacity.
    lockMark->setOpacity(0);
    lockMark->setPosition(markPosition);
    hpMeter->addChild(lockMark, kMeterMarkZ);

    std::string text = hpText(hp);
    hpLabel = engine::Label::create(text, kLabelFont, kHpLabelFontSize);
    hpLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    hpLabel->setPosition(meterWidth / 2, 0);
    hpEdgeLabel = engine::Label::create(text, kLabelEdgeFont, kHpLabelFontSize);
    hpEdgeLabel->setAnchorPoint(kHpEdgeLabelAnchor);
    hpEdgeLabel->setColor(engine::Color3B::black());
    // The edge label is a child of the number it outlines, so it follows it, but its text is
    // separate: each change must set both labels.
    hpLabel->addChild(hpEdgeLabel, kEdgeLabelZ);
    hpMeter->addChild(hpLabel, kMeterMarkZ);

    skillGauge = engine::Sprite::create(kEnemyMeter);
    skillGauge->setColor(kSkillGaugeColour);
    skillGauge->setVisible(false);
    float markHeight = targetMark->getContentSize().height;
    // Places the gauge below the enemy's centre by half the mark's height plus half the margin: a
    // mark 100 high gives (100 + 20) / 2 = 60 points.
    skillGauge->setPosition(size.width / 2, size.height / 2 - (markHeight + kSkillGaugeMargin) / 2);
    skillGaugeBar = makeBar(kSkillGaugeColour);
    skillGauge->addChild(skillGaugeBar, kHpBarZ);
    addChild(skillGauge, kSkillGaugeZ);
}

// The bare form joins fixed-width digits: type 1, element 2, number 3 gives "102003". With the
// extension the name comes from getBallFileName instead.
std::string EnemyStates::getEnemyFileName(int type, int elementValue, int number, bool withExtension) {
    if (withExtension) return getBallFileName(type, elementValue, number);
    return engine::formattedText("%01d%02d%03d", type, elementValue, number);
}

std::string EnemyStates::getEnemyFileName_resouseID(int resource) {
    return engine::formattedText("%d.png", resource);
}

engine::Texture2D* EnemyStates::getBossNameFileTexture(const std::string& name) {
    return readDownloadedPicture(kBossNamePictureFolder, name);
}

// A pair stands left (index 0) and right (index 1) with the centre empty; a trio has index 0 in
// the centre, 1 left and 2 right. Any other size or trio index falls back to the centre.
engine::Vec2 EnemyStates::EnemyPositionAtNumber(int index, int size) {
    constexpr int kPair = 2;
    constexpr int kTrio = 3;
    if (size == kPair) return index == 1 ? kRightPosition : kLeftPosition;
    if (size == kTrio && index == 1) return kLeftPosition;
    if (size == kTrio && index == 2) return kRightPosition;
    return kCentrePosition;
}

void EnemyStates::changeHP(double damage) {
    // Without this, a hit of 0 would restart the loss bar's animation for nothing.
    if (damage == 0) return;
    // With 90 of 100 hit points, damage 150 gives -60 and is raised to 0, while damage -30 gives
    // 120 and is cut to 100. The lower bound is applied last, so the result is never negative.
    hp = std::max(0.0, std::min(hp.get() - damage, hpMax.get()));
    HPBarRef();
}

void EnemyStates::HPBarRef() {
    if (!hpMeter) return;
    // An enemy without hit points (a placeholder) shows an empty bar.
    double ratio = hpMax > 0 ? hp.get() / hpMax.get() : 0;
    float fullLength = hpMeter->getContentSize().width - kBarInsetTotal;
    // The old length is read back from the bar itself, so this must come before setScaleX
    // overwrites it. Falling from 80 to 50 of 100 on an inner width of 100 gives old length 80 and
    // new length 50.
    float oldLength = hpBar->getScaleX();
    float newLength = static_cast<float>(ratio * fullLength);
    hpBar->setScaleX(newLength);

    hpLossBar->stopAllActions();
    // The loss bar starts where the red bar now ends and covers the part just lost, 30 in the
    // example above, then shrinks towards that end. A shrink still running from an earlier hit is
    // stopped first, or it would work against the new one.
    hpLossBar->setPosition(kBarInset + hpBar->getContentSize().width * newLength, kBarInset);
    hpLossBar->setScaleX(oldLength - newLength);
    hpLossBar->runAction(engine::ScaleTo::create(kLossBarShrinkSeconds, 0, kBarHeight));

    std::string text = hpText(hp);
    hpLabel->setString(text);
    hpEdgeLabel->setString(text);
}

// Each part runs its own fade, so all of them are reset one by one; stopping the old actions makes
// a repeated flash start its full time again. Target and lock marks are left out, as their
// visibility is handled apart from the flash.
void EnemyStates::statesFlash() {
    if (!hpMeter) return;
    for (engine::Node* part : std::initializer_list<engine::Node*>{hpMeter.get(), hpBar, hpLossBar, hpLabel,
                                                                   hpEdgeLabel}) {
        part->stopAllActions();
        part->setOpacity(255);
        part->setVisible(true);
        if (!targeted)
            part->runAction(engine::Sequence::create(engine::DelayTime::create(kStatusShownSeconds),
                                                     engine::FadeOut::create(kStatusFadeSeconds)));
    }
}

// The base class moves first, so velocity and stopped are read as that step left them. The home
// position then shifts by velocity * dt, and stays put while the enemy is stopped.
void EnemyStates::move(float dt) {
    BallSprite::move(dt);
    if (!stopped) homePosition += velocity * dt;
}

// Computed afresh at each call; turnAp itself is never scaled, so initBossSkill is enough to bring
// back the plain value.
int EnemyStates::getTurnAp() const { return scaledValue(turnAp, attackRates, attackAdds); }

int EnemyStates::getDef() const { return scaledValue(def, defenceRates, defenceAdds); }

// Resets every source's slot, including those set by other enemies' skills. The skill object in
// bossSkill is not touched.
void EnemyStates::initBossSkill() {
    std::fill(std::begin(attackRates), std::end(attackRates), 1.0f);
    std::fill(std::begin(defenceRates), std::end(defenceRates), 1.0f);
    std::fill(std::begin(attackAdds), std::end(attackAdds), 0);
    std::fill(std::begin(defenceAdds), std::end(defenceAdds), 0);
}

// The new skill replaces the one held before and is handed this enemy as its owner; null clears
// it.
void EnemyStates::setEnemySkill(const engine::Dictionary* skill) {
    bossSkill = skill ? BossSkillData::create(*skill, this) : nullptr;
}
