/*
 * Builds a dialog's parts at scale zero, then measures, places and animates them on opening.
 * getWindowSprite has to run first, since openAction and the icon methods return early without the
 * label they need. Measuring waits until openAction, so a body text changed in between is still
 * fitted. In the layout y points up from the window's centre: a cursor runs down from the top edge
 * through title, body and pictures, while the menus are placed from the bottom edge. Opening and
 * closing share one tagged scale action.
 */
#include "presentation/WindowSprite.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "presentation/SpritesNode.h"

namespace {

constexpr const char* kFontName = "histrical_L.ttf";
constexpr const char* kFramePicture = "waku.png";
constexpr const char* kLinePicture = "white1x1.png";
constexpr const char* kSkillMaxPicture = "skillmax.png";
constexpr const char* kCurrencyIconPicture = "icom_memory2.png";

constexpr engine::Size kWindowContentSize{640, 960};
constexpr float kTitleFontSize = 35;
constexpr float kBodyFontSize = 25;
constexpr uint8_t kFrameOpacity = 200;
constexpr int kFrameDepth = 1;
constexpr int kPartDepth = 2;
constexpr int kIconDepth = 10;
constexpr float kTitleLineThickness = 2;

// Layout: the text gets a tenth more room, the window is never narrower than
// 600, a menu takes a 100 high band with its centre 40 above the bottom, and
// two menus sit a fifth of the width left and right of the centre.
constexpr float kTextRoom = 1.1f;
constexpr float kMinimumWidth = 600;
constexpr float kMenuBandHeight = 100;
constexpr float kMenuAboveBottom = 40;
constexpr float kMenuSpreadDivisor = 5;
constexpr float kTopMargin = 10;
constexpr float kGapBelowTitleLine = 10;
constexpr float kTitleLineInset = 50;
// The skill-max picture sits four body font sizes below the body's top.
constexpr float kSkillMaxFontSizesDown = 4;
constexpr float kSkillMaxFadeSeconds = 0.6f;
constexpr uint8_t kSkillMaxDimOpacity = 51;

constexpr float kScaleSeconds = 0.2f;
constexpr float kScaleEaseRate = 5;
// Reserved for the window's scaling: another action on this node with the same tag would be
// stopped by the next opening or closing.
constexpr int kScaleActionTag = 0x5717;

constexpr engine::Vec2 kBodyIconAnchor{0.7f, 0};
constexpr engine::Vec2 kTitleIconAnchor{0, 1};
constexpr float kTitleIconScale = 1.25f;

const engine::Vec2 kTopCentre{0.5f, 1};
const engine::Color3B kTextColour{0, 0, 0};

engine::Label* windowLabel(const std::string& text, float fontSize) {
    auto* label = engine::Label::create(text, kFontName, fontSize, engine::TextAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setColor(kTextColour);
    label->setOpacity(255);
    return label;
}

// A picture without a size keeps scale 1 instead of causing a division by zero.
float pictureRatio(float length, float pictureLength) { return pictureLength > 0 ? length / pictureLength : 1; }

}  // namespace

WindowSprite* WindowSprite::create() { return engine::createWithInit<WindowSprite>(); }

void WindowSprite::detachIcons() {
    for (engine::Ref* icon : attachedIcons->snapshot())
        if (auto* node = dynamic_cast<engine::Node*>(icon)) node->removeFromParent(true);
    attachedIcons->removeAllObjects();
}

void WindowSprite::clearPreviousBuild() {
    removeAllChildren(true);
    // These are plain pointers to the removed children, so they are cleared with them. A stale
    // bodyLabel would pass the check in openAction.
    titleLabel = nullptr;
    bodyLabel = nullptr;
    frameSprite = nullptr;
    titleLine = nullptr;
    firstMenu = nullptr;
    secondMenu = nullptr;
    contentNode = nullptr;
    skillMaxSprite = nullptr;
}

void WindowSprite::getWindowSprite(const std::optional<std::string>& title, const std::string& body,
                                   engine::Menu* first, engine::Menu* second, SpritesNode* content,
                                   bool showSkillMax) {
    // The callers' menus and content may be children of the previous build.
    engine::RefPtr<engine::Menu> keepFirst(first), keepSecond(second);
    engine::RefPtr<SpritesNode> keepContent(content);

    opened = false;
    setScale(0, 0);
    setContentSize(kWindowContentSize);
    // Icons go before the other children, while the labels they hang on still exist.
    if (attachedIcons)
        detachIcons();
    else
        attachedIcons = engine::Array::create();
    clearPreviousBuild();

    frameSprite = engine::Sprite::create(kFramePicture);
    frameSprite->setOpacity(kFrameOpacity);
    addChild(frameSprite, kFrameDepth);

    if (title) {
        titleLabel = windowLabel(*title, kTitleFontSize);
        addChild(titleLabel, kPartDepth);
        titleLine = engine::Sprite::create(kLinePicture);
        titleLine->setScaleY(kTitleLineThickness);
        addChild(titleLine, kPartDepth);
    }

    bodyLabel = windowLabel(body, kBodyFontSize);
    addChild(bodyLabel, kPartDepth);

    firstMenu = first;
    if (firstMenu) {
        firstMenu->setPosition(0, 0);
        addChild(firstMenu, kPartDepth);
    }
    secondMenu = second;
    if (secondMenu) addChild(secondMenu, kPartDepth);
    contentNode = content;
    if (contentNode) addChild(contentNode, kPartDepth);

    if (showSkillMax) {
        skillMaxSprite = engine::Sprite::create(kSkillMaxPicture);
        skillMaxSprite->setAnchorPoint(kTopCentre);
        skillMaxSprite->setOpacity(255);
        addChild(skillMaxSprite, kPartDepth);
    }
}

void WindowSprite::openAction(bool eased) {
    if (!bodyLabel) return;
    engine::Size body = bodyLabel->getContentSize();
    engine::Size picture = frameSprite->getContentSize();
    // A body 500 wide asks for 550 and gets the minimum of 600; one 700 wide gets 770.
    float width = std::max(body.width * kTextRoom, kMinimumWidth);
    float height = body.height * kTextRoom;
    frameSprite->setScaleX(pictureRatio(width, picture.width));
    bodyLabel->setPosition(0, 0);

    // Two menus share one row, so the band is added once; a second menu is placed only beside a
    // first.
    if (firstMenu) height += kMenuBandHeight;
    if (contentNode) height += contentNode->getContentSize().height;
    if (titleLabel) height += titleLabel->getContentSize().height;
    float half = height * 0.5f;

    // For a body 200 high with a menu and no title, height is 220 + 100 = 320 and half is 160. The
    // body then runs from 150 down to -50, and the menu's centre is at -120.
    engine::Vec2 cursor(0, half - kTopMargin);
    if (titleLabel) {
        titleLabel->setAnchorPoint(kTopCentre);
        titleLabel->setPosition(cursor);
        cursor.y -= titleLabel->getContentSize().height;
        titleLine->setAnchorPoint(kTopCentre);
        // The scale serves as a length here, which holds as long as the line picture is one unit
        // wide.
        titleLine->setScaleX(width - kTitleLineInset);
        titleLine->setPosition(cursor);
        cursor.y -= kGapBelowTitleLine;
    }

    bodyLabel->setAnchorPoint(kTopCentre);
    bodyLabel->setPosition(cursor);
    cursor.y -= body.height;

    if (contentNode) {
        contentNode->setAnchorPoint(kTopCentre);
        contentNode->setPosition(cursor);
        cursor.y -= contentNode->getContentSize().height;
        // Also places sprites that were added to the content node without a redraw.
        contentNode->redraw();
    }

    if (firstMenu) {
        firstMenu->setPosition(0, kMenuAboveBottom - half);
        if (secondMenu) {
            secondMenu->setPosition(0, kMenuAboveBottom - half);
            // Both x positions were just reset to 0, so opening again does not push the menus
            // further apart. A width of 600 puts them at -120 and 120.
            float spread = width / kMenuSpreadDivisor;
            firstMenu->setPositionX(firstMenu->getPositionX() - spread);
            secondMenu->setPositionX(secondMenu->getPositionX() + spread);
        }
    }

    // Has to follow the placing of the body, whose y is now its top edge.
    if (skillMaxSprite) startSkillMaxBlink(bodyLabel->getPositionY());

    frameSprite->setScaleY(pictureRatio(height, picture.height));

    engine::ActionInterval* scaling = engine::ScaleTo::create(kScaleSeconds, 1, 1);
    scaleWindowTo(eased ? engine::EaseOut::create(scaling, kScaleEaseRate) : scaling);
    // The buttons work and opened is true as soon as the scaling starts, not when it ends.
    btnAllEnabled(true);
    opened = true;
}

void WindowSprite::startSkillMaxBlink(float bodyY) {
    // Opening again without a new build would otherwise run a second endless blink on top of the
    // first.
    skillMaxSprite->stopAllActions();
    // With the body font at 25, the picture's top is 100 below the body's top.
    skillMaxSprite->setPosition(0, bodyY - kSkillMaxFontSizesDown * bodyLabel->getFontSize());
    // One cycle takes 1.2 seconds: down to 51, a fifth of full opacity, and back to 255.
    auto* dim = engine::EaseIn::create(engine::FadeTo::create(kSkillMaxFadeSeconds, kSkillMaxDimOpacity), 1);
    auto* light = engine::EaseOut::create(engine::FadeTo::create(kSkillMaxFadeSeconds, 255), 1);
    skillMaxSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(dim, light)));
}

void WindowSprite::closeAction() {
    btnAllEnabled(false);
    // The picture keeps whatever opacity it had reached; the next openAction starts the blink
    // again.
    if (skillMaxSprite) skillMaxSprite->stopAllActions();
    scaleWindowTo(engine::EaseIn::create(engine::ScaleTo::create(kScaleSeconds, 0, 0), kScaleEaseRate));
    opened = false;
}

// An opening or closing that is still running gives way to the new one.
void WindowSprite::scaleWindowTo(engine::ActionInterval* scaling) {
    stopActionByTag(kScaleActionTag);
    // The tag goes on the action that is actually run, which for an eased scaling is the easing
    // wrapper, because the search by tag has to find that one.
    scaling->setTag(kScaleActionTag);
    runAction(scaling);
}

void WindowSprite::btnAllEnabled(bool enabled) {
    if (firstMenu) firstMenu->setEnabled(enabled);
    if (secondMenu) secondMenu->setEnabled(enabled);
}

void WindowSprite::btnOn(engine::MenuItem* item) {
    if (item) item->setEnabled(true);
}

void WindowSprite::btnOff(engine::MenuItem* item) {
    if (item) item->setEnabled(false);
}

engine::ActionInterval* WindowSprite::btnOnOffAction(engine::MenuItem* item, float period) {
    // The callbacks share this counted reference, so the item lives as long as the sequence does.
    // A null item leaves only the two waits.
    engine::RefPtr<engine::MenuItem> button(item);
    return engine::Sequence::create(engine::CallFunc::create([button] { btnOn(button.get()); }),
                                    engine::DelayTime::create(period * 0.5f),
                                    engine::CallFunc::create([button] { btnOff(button.get()); }),
                                    engine::DelayTime::create(period * 0.5f));
}

void WindowSprite::addGmemoryIcon(engine::Vec2 offset) {
    // A body label exists only after a build, which also creates attachedIcons, so the array can
    // be used below without a check.
    if (!bodyLabel) return;
    engine::Size body = bodyLabel->getContentSize();
    auto* icon = engine::Sprite::create(kCurrencyIconPicture);
    icon->setVisible(true);
    icon->setAnchorPoint(kBodyIconAnchor);
    // Measured in the label's own coordinates at this moment: for a body of 200 by 50 and no
    // offset the point is (100, 50). A text changed later does not move the icon.
    icon->setPosition(body.width * 0.5f + offset.x, body.height + offset.y);
    bodyLabel->addChild(icon, kIconDepth);
    attachedIcons->addObject(icon);
}

void WindowSprite::addGmemoryIcon_Title(engine::Vec2 offset) {
    if (!titleLabel) return;
    auto* icon = engine::Sprite::create(kCurrencyIconPicture);
    icon->setVisible(true);
    icon->setScale(kTitleIconScale);
    icon->setAnchorPoint(kTitleIconAnchor);
    icon->setPosition(offset.x, titleLabel->getContentSize().height + offset.y);
    titleLabel->addChild(icon, kIconDepth);
    // Recorded so that the next build can detach the icon before its label is dropped.
    attachedIcons->addObject(icon);
}
