/*
 * Builds a party character's battle picture, icon and power labels, and keeps its member skill
 * gauge, stop marks and hit points in step with them. getCharaSprite has to run first: it creates
 * the icon, light and labels that the gauge, stop and power calls draw on. Charging goes from
 * chargeSkillPower or chargeSkillPower_pst through canCharge and, at a full gauge,
 * changeSkillCount, and ends in refreshGaugeBar. Skill stops and charge stops are counted apart
 * but share one shade. The hit-point bar exists only after PvPInit, and changeHP works without it.
 */
#include "combat/CharaSprite.h"

#include <algorithm>
#include <iterator>

#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "engine/actions/Actions.h"
#include "engine/base/FormattedText.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/DownloadedPicture.h"

namespace {

constexpr double kDesignWidth = 640;

// Sprite x as a fraction of the design width (computed in double, stored as
// float), sprite y, and the icon's position, by position number.
struct PartyPosition {
    double xFraction;
    float y;
    engine::Vec2 icon;
};
// Indexed by position number, so the order of the rows matters. Number 1, for example, stands at x
// = 640 * 0.055 = 35.2.
constexpr PartyPosition kPartyPositions[] = {
    {0.5, 85, {265, 0}},    {0.055, 95, {1, 33}},   {0.177, 95, {78, 33}}, {0.823, 95, {485, 33}},
    {0.945, 95, {562, 33}}, {0.325, 85, {155, 0}}, {0.675, 85, {375, 0}},
};

const char* const kBodyPlaceholder = "chara_d.png";
const char* const kIconPlaceholder = "chara_d_icon.jpg";
// Folders of the downloaded pictures, under the writable path's download folder.
const char* const kBodyFolder = "character/ios/chara_BattleSize/";
const char* const kIconFolder = "character/ios/chara_icon/";
const char* const kCutInFolder = "character/android/chara_CutIn/";

constexpr float kBodyScale = 0.9f;
const engine::Vec2 kBodyAnchor(0.5f, 0);

constexpr int kIconFrameZ = 2;
constexpr int kGaugeBarZ = 1;
constexpr uint8_t kGaugeBarOpacity = 60;
constexpr int kReadyMarkZ = 3;
constexpr int kReadyMarkInnerZ = 1;
constexpr float kReadyMarkBlinkWait = 1;
constexpr int kSkillLightZ = 1;

constexpr float kPowerFontSize = 35;
constexpr float kLowSpecPowerFontSize = 17;
constexpr float kSubPowerFontDivisor = 1.5f;
constexpr float kSubPowerLabelDrop = 30;
constexpr float kLabelStartScale = 0.8f;
constexpr float kLabelPopTime = 0.1f;
constexpr float kLabelHop = 50;
constexpr float kLargeMemberLabelScale = 0.9f;
constexpr float kSmallMemberLabelScale = 0.6f;
// Makes up for the smaller low-spec font: 17 at double scale looks about as large as 35.
constexpr float kLowSpecLabelScaleFactor = 2;
constexpr int kSmallMemberType = 0;

constexpr float kSkillLightPulse = 0.2f;
constexpr float kSkillLightGrow = 1.2f;
constexpr float kSkillLightShrink = 0.8f;
constexpr float kReadyMarkHopTime = 0.1f;
constexpr float kReadyMarkHop = 10;

// The overlay and the two marks are found again under the icon by these tags, so the three must
// stay distinct.
constexpr int kStopOverlayTag = 234;
constexpr int kSkillStopMarkTag = 235;
constexpr int kChargeStopMarkTag = 236;
constexpr int kStopOverlayZ = 2;
constexpr int kSkillStopMarkZ = 3;
constexpr int kChargeStopMarkZ = 4;
constexpr uint8_t kStopOverlayOpacity = 170;
const engine::Color3B kStoppedTint{100, 100, 100};
constexpr float kStopMarkFlightTime = 0.75f;
constexpr float kStopMarkJumpHeight = 100;
constexpr float kStopMarkEaseRate = 2;

// The member skill gauge: full at 100 percent; one stored use at most.
constexpr float kGaugeFull = 100;
constexpr float kMaxSkillCount = 1;
// A running member skill: the light blinks and the gauge bar pulses.
constexpr int kSkillFlashTag = 771;
constexpr uint8_t kSkillFlashDimOpacity = 100;
constexpr float kSkillFlashBlinkTime = 0.05f;
constexpr float kGaugePulseTime = 0.5f;
constexpr uint8_t kGaugePulseOpacity = 127;

// The player-versus-player meter under the icon and its red bar.
constexpr int kPvpMeterZ = 5;
constexpr int kPvpBarZ = 2;
constexpr float kPvpBarInset = 2;
constexpr float kPvpBarHeight = 8;
const engine::Color3B kPvpBarColour{255, 19, 19};

using engine::formattedText;

// A scale that makes `size` come out as `target`; 1 for a picture without size.
float scaleToFit(float target, float size) { return size > 0 ? target / size : 1; }

// The ready mark and its inner mark take turns being shown.
void toggleReadyMark(engine::Node* mark) {
    bool markShown = mark->getOpacity() == 0;
    mark->setOpacity(markShown ? 255 : 0);
    for (engine::Node* inner : mark->getChildren()) inner->setOpacity(markShown ? 0 : 255);
}

}  // namespace

CharaSprite* CharaSprite::create() { return engine::createWithInit<CharaSprite>(); }

// A number outside the table yields a default vector instead of reading past the array.
engine::Vec2 CharaSprite::PositionAtNumber(int slot) {
    if (slot < 0 || slot >= static_cast<int>(std::size(kPartyPositions))) return {};
    const PartyPosition& position = kPartyPositions[slot];
    return {static_cast<float>(kDesignWidth * position.xFraction), position.y};
}

engine::Vec2 CharaSprite::PositionAtNumber_icon(int slot) {
    if (slot < 0 || slot >= static_cast<int>(std::size(kPartyPositions))) return {};
    return kPartyPositions[slot].icon;
}

engine::Texture2D* CharaSprite::getFileTexture(const std::string& name) {
    return readDownloadedPicture(kBodyFolder, name);
}

engine::Texture2D* CharaSprite::getFileTexture_Icon(const std::string& name) {
    return readDownloadedPicture(kIconFolder, name);
}

engine::Texture2D* CharaSprite::getFileTexture_CutIn(const std::string& name) {
    return readDownloadedPicture(kCutInFolder, name);
}

// The long form ignores a: b = 1234 gives "00001234.png". The short form puts b first: a = 5 and b
// = 2 give "SS205.png".
std::string CharaSprite::getEnemyFileName(int a, int b, bool shortForm) {
    return shortForm ? engine::formattedText("SS%01d%02d.png", b, a) : engine::formattedText("%08d.png", b);
}

std::string CharaSprite::getCharaFileName_Jpg(int a, int b, bool shortForm) {
    return shortForm ? engine::formattedText("SS%01d%02d.jpg", b, a) : engine::formattedText("%08d.jpg", b);
}

void CharaSprite::getCharaSprite(int slot_, int cardId_, int hp_, int element_, int attack, int recovery, int type_) {
    slot = slot_;
    cardId = cardId_;
    element = element_;
    attackValue = attack;
    recoveryValue = recovery;
    type = type_;
    hpMax = hp = static_cast<double>(hp_);

    // The icon must exist before ReloadTexture, which sets its picture. Scale and position follow
    // the reload because it puts the character back at homePosition with the scale it had before.
    icon = engine::Sprite::create();
    ReloadTexture(true);
    setScale(kBodyScale);
    setPosition(PositionAtNumber(slot));
    buildIconParts();

    skillLight = engine::Sprite::create("chara_skill_light.jpg");
    skillLight->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    skillLight->setBlendFunc(engine::BlendFunc::additive());
    skillLight->setVisible(false);
    addChild(skillLight, kSkillLightZ);

    buildPowerLabels();

    damageDealt = 0;
    // Switching both stops off on a fresh record takes the counters from 0 to -1 and clamps them
    // back to 0, which also clears marks, shade and tint. It needs the icon built above.
    setMemberskillDisable(false, false, {});
    setMemberskillChargeDisable(false);
    resetSkillChargeXi();
    removePower();
}

// Sizes are read from the icon's current picture, so this runs after ReloadTexture has loaded one.
void CharaSprite::buildIconParts() {
    engine::Size iconSize = icon->getContentSize();

    auto* frame = engine::Sprite::create("chara_icon_waku.png");
    frame->setAnchorPoint({0, 0});
    icon->addChild(frame, kIconFrameZ);

    gaugeBar = engine::Sprite::create("white1x1.png");
    // Height scale 0 is an empty gauge. With the anchor at the bottom left the bar grows upwards
    // as refreshGaugeBar raises the scale.
    gaugeBar->setScale(iconSize.width, 0);
    gaugeBar->setAnchorPoint({0, 0});
    gaugeBar->setOpacity(kGaugeBarOpacity);
    gaugeBar->setBlendFunc(engine::BlendFunc::additive());
    icon->addChild(gaugeBar, kGaugeBarZ);

    skillReadyMark = engine::Sprite::create("skillok.png");
    skillReadyMark->setVisible(false);
    // Fits the mark to the icon's width: a mark 200 wide on an icon 100 wide gets scale 0.5.
    skillReadyMark->setScale(scaleToFit(iconSize.width, skillReadyMark->getContentSize().width));
    skillReadyMark->setPosition(iconSize.width * 0.5f, iconSize.height);
    icon->addChild(skillReadyMark, kReadyMarkZ);

    skillReadyMark2 = engine::Sprite::create("skillok_2.png");
    skillReadyMark2->setPosition(skillReadyMark->getContentSize().width * 0.5f,
                                 skillReadyMark->getContentSize().height * 0.5f);
    skillReadyMark->addChild(skillReadyMark2, kReadyMarkInnerZ);

    // Flips the mark and its inner picture once a second for as long as the action runs;
    // skillOk_Flash does the same flip by hand.
    skillReadyMark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kReadyMarkBlinkWait), engine::CallFuncN::create(toggleReadyMark))));
}

void CharaSprite::buildPowerLabels() {
    float size = QuestBattle::s_LowSpecFlag ? kLowSpecPowerFontSize : kPowerFontSize;
    powerLabel = OutlinedLabel::create("", size);
    powerLabel->setColor(BallSprite::getElementColor2(element));
    subPowerLabel = OutlinedLabel::create("", size / kSubPowerFontDivisor);
    subPowerLabel->setColor(BallSprite::getElementColor2(subElement));
    for (OutlinedLabel* label : {powerLabel.get(), subPowerLabel.get()}) {
        // Labels are hidden through both opacity and visibility, so showPowerLabel has to restore
        // both.
        label->setOpacity(0);
        label->setVisible(false);
    }
}

void CharaSprite::skillOk_Flash() { toggleReadyMark(skillReadyMark); }

// Swaps the body and icon pictures while keeping their scales. A character that was moved away
// from homePosition jumps back to it, and both opacities return to 255.
void CharaSprite::ReloadTexture(bool placeholder) {
    float scaleX = getScaleX(), scaleY = getScaleY();
    engine::Texture2D* body = placeholder ? nullptr : getFileTexture(formattedText("%08d.png", cardId));
    // Reached both when the placeholder is asked for and when the downloaded picture is missing;
    // the icon below falls back the same way.
    if (!body) body = engine::TextureCache::shared().addImage(kBodyPlaceholder);
    setTexture(body);
    setOpacity(255);
    setAnchorPoint(kBodyAnchor);
    setPosition(homePosition);
    setScale(scaleX, scaleY);

    float iconScaleX = icon->getScaleX(), iconScaleY = icon->getScaleY();
    engine::Texture2D* picture = placeholder ? nullptr : getFileTexture_Icon(formattedText("%08d.jpg", cardId));
    if (!picture) picture = engine::TextureCache::shared().addImage(kIconPlaceholder);
    icon->setTexture(picture);
    icon->setOpacity(255);
    icon->setAnchorPoint({0, 0});
    icon->setScale(iconScaleX, iconScaleY);
}

void CharaSprite::setPower(float value, bool absolute, bool) {
    power = absolute ? value : power + value;
    // The label shows only for a whole part above 0, so 0.7 and the waiting value -1 both stay
    // hidden. Either setter refreshes both labels, which restarts the pop of the other one if it
    // is shown.
    Ref_PowerLabel(truncateToInt(power) > 0, truncateToInt(subPower) > 0);
}

void CharaSprite::setSubPower(float value, bool absolute, bool) {
    subPower = absolute ? value : subPower + value;
    Ref_PowerLabel(truncateToInt(power) > 0, truncateToInt(subPower) > 0);
}

void CharaSprite::Ref_PowerLabel(bool showPower, bool showSubPower) {
    // The second element is read from the party record after creation.
    subPowerLabel->setColor(BallSprite::getElementColor2(subElement));
    // The body is anchored at its bottom centre, so half the scaled height reaches its middle: a
    // picture 200 high at scale 0.9 puts the label 90 above the character's y.
    engine::Vec2 above(getPositionX(), getPositionY() + getContentSize().height * getScaleY() * 0.5f);
    showPowerLabel(powerLabel.get(), showPower, power, above);
    showPowerLabel(subPowerLabel.get(), showSubPower, subPower, above - engine::Vec2(0, kSubPowerLabelDrop));
}

void CharaSprite::showPowerLabel(OutlinedLabel* label, bool shown, double value, engine::Vec2 position) {
    label->setString(formattedText(" %d ", truncateToInt(value)));
    label->setPosition(position);
    if (!shown) {
        label->setOpacity(0);
        label->setVisible(false);
        return;
    }
    float scale = type != kSmallMemberType ? kLargeMemberLabelScale : kSmallMemberLabelScale;
    if (QuestBattle::s_LowSpecFlag) scale *= kLowSpecLabelScaleFactor;
    label->setOpacity(255);
    label->setVisible(true);
    // Ends a pop that is still running; otherwise its remaining moves and scaling would mix with
    // the new one.
    label->stopAllActions();
    label->setScale(kLabelStartScale);
    // Hop and swell run side by side for 0.2 s. The label rises 50 points and returns while it
    // grows to twice its final scale and settles: 0.6 for a type 0 member goes to 1.2, then 0.6.
    label->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::MoveBy::create(kLabelPopTime, {0, kLabelHop}),
                                 engine::MoveBy::create(kLabelPopTime, {0, -kLabelHop})),
        engine::Sequence::create(engine::ScaleTo::create(kLabelPopTime, scale * 2),
                                 engine::ScaleTo::create(kLabelPopTime, scale))));
}

void CharaSprite::removePower() {
    power = 0;
    subPower = 0;
    powerLabel->setVisible(false);
    subPowerLabel->setVisible(false);
}

// Refuses a character without a member skill, one whose skill is running, one under a charge stop,
// one with no HP maximum, and one that already holds a use. Both charging methods rely on it for
// the null check on memberSkill. Skill stops are not consulted, so the gauge still fills under
// them.
bool CharaSprite::canCharge() const {
    return memberSkill && !memberSkill->active && chargeStopCount <= 0 && hpMax > 0 && skillCount < kMaxSkillCount;
}

void CharaSprite::chargeSkillPower(float seconds) {
    // No time, no charge: an infinite rate (no recast time) times 0 would be NaN.
    if (!canCharge() || !(seconds > 0)) return;
    float rate = memberSkill->chargeRate;
    // A product of 0 is skipped, leaving the skill's own rate in force. Otherwise it multiplies:
    // rate 5 with product 1.2 for 2 seconds adds 12 percent.
    if (chargeRateProduct != 0) rate *= chargeRateProduct;
    skillGauge += rate * seconds;
    if (skillGauge >= kGaugeFull) {
        // Anything above 100 is dropped: 95 plus 12 stores one use and no remainder. The bar still
        // looks full, since refreshGaugeBar looks at skillCount before the gauge.
        changeSkillCount(1);
        skillGauge = 0;
    }
    refreshGaugeBar();
}

void CharaSprite::chargeSkillPower_pst(int percent) {
    if (!canCharge()) return;
    skillGauge += static_cast<float>(percent);
    if (skillGauge >= kGaugeFull) {
        changeSkillCount(1);
        skillGauge = kGaugeFull;
    }
    refreshGaugeBar();
}

// A stored use draws the full height whatever the gauge holds. Without one the height is
// proportional: gauge 40 on an icon 120 high gives 48.
void CharaSprite::refreshGaugeBar() {
    const float height = icon->getContentSize().height;
    gaugeBar->setScaleY(skillCount >= kMaxSkillCount ? height : skillGauge / kGaugeFull * height);
}

// Adds or takes stored uses, keeping the count between 0 and 1, and updates the light and the
// ready mark. Does nothing without a member skill.
void CharaSprite::changeSkillCount(int step) {
    if (!memberSkill) return;
    float previous = skillCount;
    skillCount += static_cast<float>(step);
    // A use was already stored, so the gain is lost and the light and mark are not animated again.
    if (skillCount > 1) {
        skillCount = 1;
        return;
    }
    if (skillCount <= 0) {
        skillCount = 0;
        skillLight->setVisible(false);
        return;
    }
    // A new use, such as 0 to 1: the light pulses and the ready mark appears with a hop.
    if (skillCount > static_cast<float>(static_cast<int>(previous))) {
        skillLight->runAction(engine::Sequence::create(engine::ScaleTo::create(kSkillLightPulse, kSkillLightGrow),
                                                       engine::ScaleTo::create(kSkillLightPulse, 1)));
        skillReadyMark->setVisible(true);
        skillReadyMark->runAction(
            engine::Sequence::create(engine::MoveBy::create(kReadyMarkHopTime, {0, kReadyMarkHop}),
                                     engine::MoveBy::create(kReadyMarkHopTime, {0, -kReadyMarkHop})));
    } else if (skillCount < previous) {
        skillLight->runAction(engine::Sequence::create(engine::ScaleTo::create(kSkillLightPulse, kSkillLightShrink),
                                                       engine::ScaleTo::create(kSkillLightPulse, 1)));
    }
    skillLight->setVisible(true);
}

void CharaSprite::startSkillFlash() {
    skillReadyMark->setVisible(false);
    skillLight->setVisible(true);
    // Stopping by tag first keeps a second start from stacking another blink, and leaves the
    // light's other actions running.
    skillLight->stopActionByTag(kSkillFlashTag);
    engine::Action* blink = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kSkillFlashBlinkTime, kSkillFlashDimOpacity),
        engine::FadeTo::create(kSkillFlashBlinkTime, 255)));
    blink->setTag(kSkillFlashTag);
    skillLight->runAction(blink);

    // Shows a full bar while the skill runs; canCharge refuses an active skill, so charging does
    // not redraw it meanwhile.
    gaugeBar->setScaleY(icon->getContentSize().height);
    gaugeBar->stopActionByTag(kSkillFlashTag);
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kGaugePulseTime, 0), engine::FadeTo::create(kGaugePulseTime, kGaugePulseOpacity)));
    pulse->setTag(kSkillFlashTag);
    gaugeBar->runAction(pulse);
}

// The fades can stop at any opacity, so both are set back to their resting values. The light stays
// on only if a use is still stored, and the bar returns to the real gauge.
void CharaSprite::endSkillFlash() {
    skillLight->stopActionByTag(kSkillFlashTag);
    gaugeBar->stopActionByTag(kSkillFlashTag);
    gaugeBar->setOpacity(kGaugeBarOpacity);
    skillLight->setOpacity(255);
    skillLight->setVisible(skillCount > 0);
    refreshGaugeBar();
}

// Stops are counted so that overlapping ones work: after two stops and one end the count is 1 and
// the mark stays. A surplus end is clamped to 0, so the next stop still shows. The flight plays
// only when the mark is newly added.
void CharaSprite::setMemberskillDisable(bool on, bool animated, engine::Vec2 from) {
    skillStopCount += on ? 1 : -1;
    if (skillStopCount <= 0) {
        skillStopCount = 0;
        icon->removeChildByTag(kSkillStopMarkTag);
    } else if (!icon->getChildByTag(kSkillStopMarkTag)) {
        addStopMark("skilldisable.png", kSkillStopMarkTag, kSkillStopMarkZ);
        if (animated) {
            engine::Node* mark = icon->getChildByTag(kSkillStopMarkTag);
            // The resting place is read before the mark is moved to its start, because the jump
            // has to end there. The start is converted from world space since the mark is a child
            // of the icon.
            engine::Vec2 centre = mark->getPosition();
            mark->setPosition(icon->convertToNodeSpace(from));
            mark->runAction(engine::Spawn::create(
                engine::RotateBy::create(kStopMarkFlightTime, 360),
                engine::EaseInOut::create(
                    engine::JumpTo::create(kStopMarkFlightTime, centre, kStopMarkJumpHeight, 1), kStopMarkEaseRate)));
        }
    }
    refreshStopShade();
}

// Counts like setMemberskillDisable, but this counter is the one canCharge reads, so the gauge
// stands still while it is above 0.
void CharaSprite::setMemberskillChargeDisable(bool on) {
    chargeStopCount += on ? 1 : -1;
    if (chargeStopCount <= 0) {
        chargeStopCount = 0;
        icon->removeChildByTag(kChargeStopMarkTag);
    } else if (!icon->getChildByTag(kChargeStopMarkTag)) {
        addStopMark("recast_stop.png", kChargeStopMarkTag, kChargeStopMarkZ);
    }
    refreshStopShade();
}

void CharaSprite::addStopMark(const char* picture, int tag, int z) {
    auto* mark = engine::Sprite::create(picture);
    mark->setPosition(icon->getContentSize().width * 0.5f, icon->getContentSize().height * 0.5f);
    icon->addChild(mark, z, tag);
}

// Looks at both counters, so ending one kind of stop keeps the shade while the other lasts. The
// overlay darkens the icon and the tint greys the body; an overlay already there is reused.
void CharaSprite::refreshStopShade() {
    bool stopped = skillStopCount > 0 || chargeStopCount > 0;
    engine::Node* overlay = icon->getChildByTag(kStopOverlayTag);
    if (stopped && !overlay) {
        auto* shade = engine::Sprite::create("black1x1.png");
        shade->setAnchorPoint({0, 0});
        shade->setScale(icon->getContentSize().width, icon->getContentSize().height);
        shade->setOpacity(kStopOverlayOpacity);
        icon->addChild(shade, kStopOverlayZ, kStopOverlayTag);
    } else if (!stopped && overlay) {
        icon->removeChild(overlay);
    }
    setColor(stopped ? kStoppedTint : engine::Color3B::white());
}

void CharaSprite::setSkillChargeXi(int column, float value) {
    if (column < 0 || column >= kChargeRateColumns) return;
    if (column == kAwakeningColumn) chargeRates[column] += value;
    else chargeRates[column] = value;
    setSkillChargeXiFix();
}

// The awakening column needs the same value that was added, or its sum will not return to where it
// was. Other columns go back to 1 and ignore the value.
void CharaSprite::unsetSkillChargeXi(int column, float value) {
    if (column < 0 || column >= kChargeRateColumns) return;
    if (column == kAwakeningColumn) chargeRates[column] -= value;
    else chargeRates[column] = 1;
    setSkillChargeXiFix();
}

void CharaSprite::resetSkillChargeXi() {
    for (float& rate : chargeRates) rate = 1;
    setSkillChargeXiFix();
}

// Multiplies the columns afresh rather than dividing an old rate out, so no rounding builds up and
// a rate of 0 can be undone. Rates 1.5 and 1.2 with the rest at 1 give 1.8.
void CharaSprite::setSkillChargeXiFix() {
    chargeRateProduct = 1;
    for (float rate : chargeRates) chargeRateProduct *= rate;
}

void CharaSprite::PvPInit() {
    // A second call keeps the existing meter instead of adding another.
    if (pvpMeter) return;
    pvpMeter = engine::Sprite::create("meterS.png");
    pvpMeter->setAnchorPoint({0.5f, 0});
    pvpMeter->setPosition(icon->getContentSize().width * 0.5f, 0);
    icon->addChild(pvpMeter, kPvpMeterZ);
    pvpBar = engine::Sprite::create("white1x1.png");
    pvpBar->setAnchorPoint({0, 0});
    pvpBar->setPosition(kPvpBarInset, kPvpBarInset);
    pvpBar->setScale(pvpMeter->getContentSize().width - 2 * kPvpBarInset, kPvpBarHeight);
    pvpBar->setColor(kPvpBarColour);
    pvpMeter->addChild(pvpBar, kPvpBarZ);
}

void CharaSprite::PvPHPRef() {
    if (!pvpBar) return;
    const float width = static_cast<float>(truncateToInt(pvpMeter->getContentSize().width - 2 * kPvpBarInset));
    // The full width is the meter less the inset on both sides: a meter 104 wide gives 100, and
    // 250 of 1000 hit points draw 25. An HP maximum of 0 draws an empty bar instead of dividing by
    // zero.
    pvpBar->setScaleX(width * static_cast<float>(hpMax > 0 ? hp / hpMax : 0));
}

void CharaSprite::changeHP(double damage) {
    if (damage == 0) return;
    // Limits the result to 0 up to hpMax: at 900 of 1000, damage -300 heals to 1000, and damage
    // 2000 leaves 0.
    hp = std::max(0.0, std::min(hp - damage, hpMax));
    PvPHPRef();
}
