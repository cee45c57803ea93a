// The quest battle's screen layout: every heads-up node with its picture or
// outlined label, position, anchor, z and initial state.
#include <string>

#include "combat/MyStates.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "presentation/ChargPoint.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/ShieldSprites.h"

namespace {

// Builds the heads-up nodes of the quest battle on a 640 by 960 layer whose origin is the lower
// left corner, and stores them in hud for the rest of the battle code. Constant tables describe
// the plain pictures and stretched panels, and addPicture and addPanel turn an entry into a sprite
// and store it in the field the entry names. Nodes whose place depends on a measured size are
// positioned in the build methods instead. buildAreaHud measures the bar of playerStatus, so
// buildPlayerStatus has to run before it.
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr engine::Vec2 kScreenCentre{320, 480};
constexpr engine::Vec2 kCentreAnchor{0.5f, 0.5f};
constexpr engine::Vec2 kBottomLeft{0, 0};
// The field ends and the party's status area begins on this line.
constexpr float kStatusLineY = 235;

// A picture of the layout with no extras beyond its visibility.
struct PictureLayout {
    // A pointer to member: it names the HudNodes field that receives the sprite, so one table can
    // fill many fields.
    engine::Sprite* HudNodes::*node;
    const char* picture;
    engine::Vec2 position;
    engine::Vec2 anchor;
    int z;
    bool visible;
};

// A black (or white) square stretched over an area.
struct PanelLayout {
    engine::Sprite* HudNodes::*node;
    const char* picture;
    // The size to cover in layer points; addPanel turns it into a scale by way of stretchTo.
    engine::Size size;
    engine::Vec2 position;
    engine::Vec2 anchor;
    int z;
    engine::Color3B colour;
    uint8_t opacity;
    bool visible;
};

// Debug menu.
constexpr int kDebugMenuZ = 700;
constexpr engine::Vec2 kDebugClosePosition{30, 30};
constexpr float kDebugCloseScale = 1.5f;
constexpr engine::Vec2 kDebugPausePosition{320, 180};
constexpr uint8_t kDebugButtonOpacity = 100;

// Pause button and avatar count.
constexpr int kPauseMenuZ = 501;
constexpr engine::Vec2 kPauseButtonPosition{635, 1};
// The lower right corner is the anchor, so at x 635 the button ends 5 points short of the screen's
// right edge whatever its width.
constexpr engine::Vec2 kPauseButtonAnchor{1, 0};
constexpr int kAvatarZ = 400;
constexpr float kAvatarIconScale = 0.94f;
constexpr engine::Vec2 kAvatarCountPosition{153, 3};
constexpr engine::Vec2 kAvatarCountAnchor{1, 0};
constexpr float kAvatarCountFontSize = 20;

// Player status window.
constexpr engine::Vec2 kStatusPosition{0, kStatusLineY};
constexpr int kStatusZ = 300;
constexpr int kStatusBarZ = 301;
constexpr engine::Vec2 kHpLabelPosition{640, 238};
// Anchored at the upper right: a longer HP text grows to the left, and its top stays at 238, 3
// points above the status line.
constexpr engine::Vec2 kHpLabelAnchor{1, 1};
constexpr int kHpLabelZ = 315;

// Turn time, enemy attack sign, shields and danger beam.
constexpr float kTurnTimeX = 320;
constexpr float kTurnSecondsFontSize = 30;
constexpr float kTurnTenthsFontSize = 25;
constexpr int kTurnTimeZ = 402;
// The sign ends at x 320, left of the turn time. The negative y lifts its lower edge by a tenth of
// its height: a picture 40 high stands 4 points above the given position.
constexpr engine::Vec2 kAttackSignAnchor{1, -0.1f};
constexpr int kAttackSignRedZ = 1;
constexpr engine::Size kShieldSize{640, 34};
constexpr int kShieldZ = 151;

// Chain display.
constexpr float kTapToEndFontSize = 20;
constexpr int kTapToEndZ = 500;
constexpr engine::Vec2 kChargeLabelPosition{320, kScreenHeight * 0.6f};
constexpr engine::Vec2 kChargeLabelAnchor{0, 0.5f};
constexpr float kChargeFontSize = 40;
constexpr float kLowSpecChargeFontSize = 20;
// Makes up for the smaller low-spec font: 20 times 2 gives the usual 40. The combo count is a
// child of the charge label and inherits the scale, so its 32 shows as 64, close to the usual 65.
constexpr float kLowSpecChargeScale = 2;
constexpr int kChargeLabelZ = 400;
constexpr float kComboFontSize = 65;
constexpr float kLowSpecComboFontSize = 32;
constexpr int kComboZ = 1;
constexpr float kChainGaugeDrop = 5;
constexpr float kChainGaugeScale = 1.5f;
constexpr int kChainGaugeBackZ = 0;
constexpr float kChainGaugeBarInset = 7;
constexpr engine::Vec2 kChainGaugeBarAnchor{0, 0.5f};
constexpr int kChainGaugeBarZ = 1;
constexpr engine::Vec2 kChargeLampsPosition{320, kScreenHeight * 0.56f};
constexpr int kChargeLampsZ = 400;
constexpr float kMissFontSize = 33;
constexpr float kMissBelowCombo = 70;
constexpr int kMissZ = 401;

// Area frames and swirls around the status area.
constexpr float kAreaFrameLength = 235;
// Half the screen's width, so the left and right frames meet in the middle.
constexpr float kAreaFrameWidth = 320;
constexpr int kAreaZ = 150;
constexpr uint8_t kAreaFrameOpacity = 120;
constexpr float kLeftFrameRotation = 270;
constexpr float kRightFrameRotation = 90;
constexpr float kSwirlScale = 2;
constexpr uint8_t kSwirlOpacity = 100;

// Boss arrival pictures: the warnings stand below this height.
constexpr float kBossWarningY = 630;
constexpr int kBossPictureZ = 400;
constexpr int kTargetLockZ = 400;
constexpr int kBannerZ = 500;
constexpr float kBannerFontSize = 40;
constexpr int kDangerBeamZ = 400;

// Remaining count.
constexpr engine::Vec2 kRemainingCountAnchor{0, 0.5f};
constexpr float kRemainingCountX = 350;
constexpr float kRemainingCountFontSize = 30;
constexpr int kRemainingCountZ = 402;
constexpr engine::Vec2 kNokoriAnchor{1, 0};

// Time limit and score labels.
constexpr int kTimeLimitZ = 450;
constexpr float kTimeLimitFontSize = 23;
constexpr float kTimeLimitY = kScreenHeight * 0.93f;
constexpr float kScoreFontSize = 23;
constexpr engine::Vec2 kScoreLabelPosition{10, 240};
constexpr int kScoreLabelZ = 450;

constexpr PictureLayout kAvatarIcon = {&HudNodes::avatarIcon, "get_avatar.png", {3, 3}, kBottomLeft, kAvatarZ, true};
constexpr PictureLayout kDangerBeam = {
    &HudNodes::dangerBeam, "danger_beam.png", {320, kScreenHeight * 0.68f}, kCentreAnchor, kDangerBeamZ, false};

// The heights are 630, 460, 550 and 505, so from top to bottom the order is bossWarning,
// bossWarning3, bossName, bossWarning2. All share one z and start hidden.
constexpr PictureLayout kBossPictures[] = {
    {&HudNodes::bossWarning, "war.png", {320, kBossWarningY}, kCentreAnchor, kBossPictureZ, false},
    {&HudNodes::bossWarning2, "is.png", {320, kBossWarningY - 170}, kCentreAnchor, kBossPictureZ, false},
    {&HudNodes::bossWarning3, "ahu.png", {320, kBossWarningY - 80}, kCentreAnchor, kBossPictureZ, false},
    {&HudNodes::bossName, "bossname_101000.png", {320, kBossWarningY - 125}, kCentreAnchor, kBossPictureZ, false},
};

// The empty position is the layer's lower left corner, so these hidden pictures need a position
// before they are shown. The same holds for the stage banners.
constexpr PictureLayout kBannerPictures[] = {
    {&HudNodes::targetLock, "lock.png", {}, kCentreAnchor, kTargetLockZ, false},
};
constexpr PictureLayout kStageBanners[] = {
    {&HudNodes::battleBanner, "battle.png", {}, kCentreAnchor, kBannerZ, false},
    {&HudNodes::startBanner, "start.png", {}, kCentreAnchor, kBannerZ, false},
};

// Its z is one below that of the pause menu, so the pause button stays bright above the dimmed
// screen. Opacity 125 of 255 is about half.
constexpr PanelLayout kPauseDimmer = {&HudNodes::pauseDimmer, "black1x1.png", {kScreenWidth, kScreenHeight},
                                      kScreenCentre, kCentreAnchor, 500, engine::Color3B::white(), 125, false};
// Lies on the upper edge of the bottom band, which is 110 high. Its z of 313 puts it above the
// status bar (301) and below the HP label (315).
constexpr PanelLayout kSeparatorLine = {&HudNodes::separatorLine, "black1x1.png", {kScreenWidth, 2}, {0, 110},
                                        kBottomLeft, 313, engine::Color3B::black(), 255, true};
constexpr PanelLayout kBottomBand = {&HudNodes::bottomBand, "black1x1.png", {kScreenWidth, 110}, {0, 0},
                                     kBottomLeft, 151, engine::Color3B::black(), 255, true};
// Hangs from the top edge and covers the whole screen, but z 160 is below the status window's 300,
// so the party's status stays visible in front of it.
constexpr PanelLayout kBossCover = {&HudNodes::bossCover, "gurade.png", {kScreenWidth, kScreenHeight},
                                    {320, kScreenHeight}, {0.5f, 1}, 160, engine::Color3B::black(), 255, false};
// The highest z of this layout, above even the debug menu, and opaque from the start, so the
// screen is black until the cover is faded or hidden. The picture is white and only tinted black
// because payForContinue tints it white for its flash; a black picture could not be tinted white.
constexpr PanelLayout kStartCover = {&HudNodes::startCover, "white1x1.png", {kScreenWidth, kScreenHeight},
                                     kScreenCentre, kCentreAnchor, 1399, engine::Color3B::black(), 255, true};

// Scales a picture so that it covers `size`; a picture without size stays as it is.
void stretchTo(engine::Sprite* sprite, engine::Size size) {
    engine::Size picture = sprite->getContentSize();
    // Each axis gets its own factor, so proportions are not kept: a 1 by 1 picture for an area of
    // 640 by 110 is scaled by 640 and 110. The check avoids a division by zero.
    if (picture.width > 0 && picture.height > 0)
        sprite->setScale(size.width / picture.width, size.height / picture.height);
}

// Creates the sprite, adds it to the layer and stores it in hud. The returned sprite lets the
// caller add what the table has no column for, such as the avatar icon's scale.
engine::Sprite* addPicture(engine::Node& layer, HudNodes& hud, const PictureLayout& layout) {
    auto* sprite = engine::Sprite::create(layout.picture);
    sprite->setPosition(layout.position);
    sprite->setAnchorPoint(layout.anchor);
    sprite->setVisible(layout.visible);
    layer.addChild(sprite, layout.z);
    hud.*layout.node = sprite;
    return sprite;
}

engine::Sprite* addPanel(engine::Node& layer, HudNodes& hud, const PanelLayout& layout) {
    auto* sprite = engine::Sprite::create(layout.picture);
    stretchTo(sprite, layout.size);
    sprite->setPosition(layout.position);
    sprite->setAnchorPoint(layout.anchor);
    sprite->setColor(layout.colour);
    sprite->setOpacity(layout.opacity);
    sprite->setVisible(layout.visible);
    layer.addChild(sprite, layout.z);
    hud.*layout.node = sprite;
    return sprite;
}

// Leaves the position to the caller, since many labels are placed by their own measured size. The
// parent need not be the layer: under another node the label takes positions in that node's space
// and follows its scale and visibility.
OutlinedLabel* addLabel(engine::Node& parent, const std::string& text, float size, engine::Vec2 anchor, int z) {
    auto* label = OutlinedLabel::create(text, size);
    label->setAnchorPoint(anchor);
    parent.addChild(label, z);
    return label;
}

// A dark, additively blended frame over half of the status area.
engine::Sprite* addAreaFrame(engine::Node& layer, engine::Vec2 position, engine::Vec2 anchor, float rotation) {
    auto* frame = engine::Sprite::create("gurade_w2.png");
    engine::Size picture = frame->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        frame->setScale(kAreaFrameLength / picture.height, kAreaFrameWidth / picture.width);
    frame->setPosition(position);
    frame->setAnchorPoint(anchor);
    // The quarter turn swings the picture around its anchor. With the anchors buildAreaHud passes,
    // the left frame reaches up and right from the lower left corner, and the right frame up and
    // left from the lower right corner.
    frame->setRotation(rotation);
    frame->setOpacity(kAreaFrameOpacity);
    frame->setColor(engine::Color3B::black());
    frame->setBlendFunc(engine::BlendFunc::additive());
    layer.addChild(frame, kAreaZ);
    return frame;
}

}  // namespace

void QuestBattle::buildDebugMenu() {
    auto* close = engine::MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                [this](engine::Ref* sender) { menuCloseCallback(sender); });
    close->setPosition(kDebugClosePosition);
    close->setScale(kDebugCloseScale);
    auto* pause = engine::MenuItemImage::create("Button_Stop.png", "",
                                                [this](engine::Ref* sender) { gamePauseAndResume(sender); });
    pause->setPosition(kDebugPausePosition);
    pause->setOpacity(kDebugButtonOpacity);
    auto* step = engine::MenuItemImage::create("attack.png", "",
                                               [this](engine::Ref* sender) { debugOneFrame(sender); });
    // One button height below the pause button: with a height of 60 the step button stands at y
    // 120. It acts only while the battle is paused, as debugOneFrame returns otherwise.
    step->setPosition(kDebugPausePosition.x, kDebugPausePosition.y - step->getContentSize().height);
    step->setOpacity(kDebugButtonOpacity);
    hud.debugMenu = engine::Menu::create({close, pause, step});
    // With the menu at the origin, the positions of its items are layer positions.
    hud.debugMenu->setPosition(0, 0);
    addChild(hud.debugMenu, kDebugMenuZ);
}

void QuestBattle::buildPauseAndAvatarHud() {
    auto* button = engine::MenuItemImage::create("pause_button.png", "pause_button.png",
                                                 [this](engine::Ref* sender) { PauseMenuPush(sender); });
    button->setAnchorPoint(kPauseButtonAnchor);
    button->setPosition(kPauseButtonPosition);
    hud.pauseButtonMenu = engine::Menu::create({button});
    hud.pauseButtonMenu->setPosition(0, 0);
    addChild(hud.pauseButtonMenu, kPauseMenuZ);

    addPanel(*this, hud, kPauseDimmer);
    addPicture(*this, hud, kAvatarIcon)->setScale(kAvatarIconScale);
    hud.avatarCount = addLabel(*this, "00", kAvatarCountFontSize, kAvatarCountAnchor, kAvatarZ);
    // Anchored at its lower right corner, so more digits grow left towards the icon and the number
    // keeps ending at x 153.
    hud.avatarCount->setPosition(kAvatarCountPosition);
}

// The status node, its background, its bar and the HP label are added to the layer one by one
// instead of being nested. Each therefore has its own z among the layer's nodes, which lets the
// separator line run between the bar and the HP label. It also means that moving playerStatus does
// not move the other three.
void QuestBattle::buildPlayerStatus() {
    playerStatus = MyStates::create();
    playerStatus->getStatusWindow(0, 0);
    playerStatus->setPosition(kStatusPosition);
    addChild(playerStatus, kStatusZ);
    playerStatus->getBackground()->setPosition(kStatusPosition);
    addChild(playerStatus->getBackground(), kStatusZ);
    playerStatus->getBar()->setPosition(kStatusPosition);
    addChild(playerStatus->getBar(), kStatusBarZ);
    OutlinedLabel* hpLabel = playerStatus->getHpLabel();
    hpLabel->setAnchorPoint(kHpLabelAnchor);
    hpLabel->setPosition(kHpLabelPosition);
    addChild(hpLabel, kHpLabelZ);
}

void QuestBattle::buildTurnTimeHud() {
    hud.turnSeconds = addLabel(*this, "00", kTurnSecondsFontSize, kBottomLeft, kTurnTimeZ);
    // With a bottom anchor, subtracting the label's height makes its top touch the screen's top: a
    // label 36 high stands at y 924.
    float timeY = kScreenHeight - hud.turnSeconds->getContentSize().height;
    hud.turnSeconds->setPosition(kTurnTimeX, timeY);
    hud.turnTenths = addLabel(*this, ".0", kTurnTenthsFontSize, kBottomLeft, kTurnTimeZ);
    // Set once from the width of "00", so the tenths follow directly after two digits of seconds.
    hud.turnTenths->setPosition(kTurnTimeX + hud.turnSeconds->getContentSize().width, timeY);

    addPicture(*this, hud,
               {&HudNodes::enemyAttackSign, "tekikougeki.png", {kTurnTimeX, timeY}, kAttackSignAnchor, kTurnTimeZ,
                false});
    // A red copy laid exactly over the sign, as its lower left corner sits on the parent's. Being
    // a child it shows only while the sign itself is visible, and it has a visibility of its own
    // on top of that. The sign has to exist before this child is added.
    hud.enemyAttackSignRed = engine::Sprite::create("tekikougeki.png");
    hud.enemyAttackSignRed->setColor(engine::Color3B::red());
    hud.enemyAttackSignRed->setAnchorPoint(kBottomLeft);
    hud.enemyAttackSignRed->setVisible(false);
    hud.enemyAttackSign->addChild(hud.enemyAttackSignRed, kAttackSignRedZ);
}

void QuestBattle::buildShieldsAndDangerBeam() {
    shields = ShieldSprites::create(kShieldSize);
    shields->setPosition(kStatusPosition);
    addChild(shields, kShieldZ);
    addPicture(*this, hud, kDangerBeam);
}

void QuestBattle::buildSeparatorLine() { addPanel(*this, hud, kSeparatorLine); }

// The charge label holds the combo count, which holds the gauge's back, which holds its bar.
// Positions are in the parent's space, and each starts hidden, so the bar appears only when all
// four are visible. The touch prompt, the lamps and the miss label are added to the layer and can
// be shown without the charge label.
void QuestBattle::buildChainHud() {
    hud.tapToEnd = addLabel(*this, "TOUCH\u3000SCREEN", kTapToEndFontSize, kCentreAnchor, kTapToEndZ);
    hud.tapToEnd->setPosition(320, kScreenHeight * 0.4f);
    hud.tapToEnd->setVisible(false);

    hud.chargeLabel = addLabel(*this, " CHARGE", s_LowSpecFlag ? kLowSpecChargeFontSize : kChargeFontSize,
                               kChargeLabelAnchor, kChargeLabelZ);
    if (s_LowSpecFlag) hud.chargeLabel->setScale(kLowSpecChargeScale);
    hud.chargeLabel->setPosition(kChargeLabelPosition);
    hud.chargeLabel->setVisible(false);

    hud.comboCount = addLabel(*hud.chargeLabel, "0 ", s_LowSpecFlag ? kLowSpecComboFontSize : kComboFontSize,
                              kBottomLeft, kComboZ);
    // Placed at the charge label's right edge, in the label's unscaled space; the low-spec scale
    // then applies to the offset as well.
    hud.comboCount->setPosition(hud.chargeLabel->getContentSize().width, 0);
    hud.comboCount->setVisible(false);

    hud.chainGaugeBack = engine::Sprite::create("chainG_back.png");
    hud.chainGaugeBack->setPosition(hud.comboCount->getContentSize().width * 0.5f, -kChainGaugeDrop);
    hud.chainGaugeBack->setScale(kChainGaugeScale);
    hud.chainGaugeBack->setVisible(false);
    hud.comboCount->addChild(hud.chainGaugeBack, kChainGaugeBackZ);

    hud.chainGaugeBar = engine::Sprite::create("chainG_g.png");
    hud.chainGaugeBar->setPosition(kChainGaugeBarInset, hud.chainGaugeBack->getContentSize().height * 0.5f);
    // Anchored at the middle of its left end, so changing the bar's horizontal scale moves only
    // its right end.
    hud.chainGaugeBar->setAnchorPoint(kChainGaugeBarAnchor);
    hud.chainGaugeBar->setVisible(false);
    hud.chainGaugeBack->addChild(hud.chainGaugeBar, kChainGaugeBarZ);

    chargeLamps = ChargPoint::create();
    chargeLamps->setPosition(kChargeLampsPosition);
    chargeLamps->setVisible(false);
    addChild(chargeLamps, kChargeLampsZ);

    // 70 points below where the combo count stands on the screen.
    engine::Vec2 comboOnLayer = hud.chargeLabel->nodeToParentTransform().apply(hud.comboCount->getPosition());
    hud.missLabel = addLabel(*this, "MISS", kMissFontSize, kCentreAnchor, kMissZ);
    // The label belongs to the layer, so the combo count's position is first converted from the
    // charge label's space. That needs the charge label's scale and position to be set already. If
    // the charge label is 48 points high, its lower edge is at 576 - 24 = 552, and the miss label
    // stands at 482.
    hud.missLabel->setPosition(320, comboOnLayer.y - kMissBelowCombo);
    hud.missLabel->edge()->setColor(BallSprite::getElementColor_Edge(0));
    hud.missLabel->setVisible(false);
}

void QuestBattle::buildAreaHud() {
    hud.leftAreaFrame = addAreaFrame(*this, {0, 0}, {0, 1}, kLeftFrameRotation);
    hud.rightAreaFrame = addAreaFrame(*this, {kScreenWidth, 0}, {1, 1}, kRightFrameRotation);

    // Half the bar's height below the status line: a bar 40 high gives y 215.
    float swirlY = kStatusLineY - playerStatus->getBar()->getContentSize().height * 0.5f;
    // Index 0 of hud.areaSwirls is the right edge and index 1 the left; code that treats the sides
    // differently depends on this order.
    const float swirlX[] = {kScreenWidth, 0};
    for (int i = 0; i < 2; ++i) {
        auto* swirl = engine::Sprite::create("guruguru.png");
        swirl->setPosition(swirlX[i], swirlY);
        swirl->setScale(kSwirlScale);
        swirl->setOpacity(kSwirlOpacity);
        swirl->setColor(engine::Color3B::black());
        addChild(swirl, kAreaZ);
        hud.areaSwirls[i] = swirl;
    }
    // Its z is one above that of the frames and swirls, so it hides whatever part of them reaches
    // below y 110.
    addPanel(*this, hud, kBottomBand);
}

void QuestBattle::buildBossHud() {
    addPanel(*this, hud, kBossCover);
    for (const PictureLayout& picture : kBossPictures) addPicture(*this, hud, picture);
}

// The start cover is visible at once, while the other nodes built here start hidden. The banner
// label and the stage banners share z 500.
void QuestBattle::buildBannerHud() {
    addPanel(*this, hud, kStartCover);
    for (const PictureLayout& picture : kBannerPictures) addPicture(*this, hud, picture);
    hud.bannerLabel = addLabel(*this, "Game Over", kBannerFontSize, kCentreAnchor, kBannerZ);
    hud.bannerLabel->setPosition(kScreenCentre);
    hud.bannerLabel->setVisible(false);
    for (const PictureLayout& picture : kStageBanners) addPicture(*this, hud, picture);
}

void QuestBattle::buildRemainingCount() {
    hud.remainingCount = addLabel(*this, "00", kRemainingCountFontSize, kRemainingCountAnchor, kRemainingCountZ);
    // The anchor is at half height, so this puts the label's top on the screen's top edge.
    hud.remainingCount->setPosition(kRemainingCountX,
                                    kScreenHeight - hud.remainingCount->getContentSize().height * 0.5f);
    hud.remainingCount->setVisible(false);
    hud.nokori = engine::Sprite::create("nokori.png");
    hud.nokori->setAnchorPoint(kNokoriAnchor);
    hud.nokori->setVisible(false);
    // With its lower right corner on the count's lower left one, the picture ends where the number
    // begins, at x 350. Both start hidden, and the picture needs the count visible too.
    hud.remainingCount->addChild(hud.nokori, kRemainingCountZ);
}

void QuestBattle::buildTimeLimitLabel() {
    // An empty node at the origin: moving, scaling or hiding it affects the time label without
    // touching the label's own position.
    hud.timeLimitHolder = engine::Node::create();
    addChild(hud.timeLimitHolder, kTimeLimitZ);
    hud.timeLimitLabel = addLabel(*hud.timeLimitHolder, "TIME ???", kTimeLimitFontSize, kCentreAnchor, 0);
    // Adding half the height to a centred label makes kTimeLimitY, 892.8, its lower edge.
    hud.timeLimitLabel->setPosition(320, kTimeLimitY + hud.timeLimitLabel->getContentSize().height * 0.5f);
}

void QuestBattle::buildScoreLabel() {
    hud.scoreLabel = addLabel(*this, "SCORE 0", kScoreFontSize, kBottomLeft, kScoreLabelZ);
    // Anchored at the lower left, so a growing score extends to the right, 5 points above the
    // status line.
    hud.scoreLabel->setPosition(kScoreLabelPosition);
}
