// The end of the battle: the end banners, then the end screen whose tap
// hands the result over.
#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace {

constexpr const char* kTimeUpBanner = " TIME UP!! ";
constexpr const char* kEndMessageKey = "endMessage";
constexpr engine::Vec2 kScreenCentre{320, 480};
constexpr engine::Size kScreenSize{640, 960};
constexpr int kEndScreenZ = 500;
constexpr float kTapToEndFadeSeconds = 0.5f;

}  // namespace

void QuestBattle::gameEnd() {
    if (phase.challengeMode) {
        // Must come before the text is set: it stops the banner's actions, centres it and leaves
        // it clear and hidden, and the lines below then undo only what is wanted.
        setGameEndPosInit(nullptr);
        if (hud.bannerLabel) {
            hud.bannerLabel->setString(kTimeUpBanner);
            hud.bannerLabel->setOpacity(255);
            // The banner appears only if the time really ran out; a challenge that ended earlier
            // gets the text but keeps it hidden.
            if (phase.challengeTime <= 0) hud.bannerLabel->setVisible(true);
        }
    }
    phase.timeFlashState = true;
    timeFlash(false);
    if (hud.dangerBeam) hud.dangerBeam->setVisible(false);
    setTimeFlashSchedule(false);
}

// Actions are stopped first, since a fade or move still running would overwrite the opacity and
// position set here. The argument is unused, so null is fine.
void QuestBattle::setGameEndPosInit(engine::Ref*) {
    if (hud.bannerLabel) {
        hud.bannerLabel->stopAllActions();
        hud.bannerLabel->setPosition(kScreenCentre);
        hud.bannerLabel->setOpacity(0);
        hud.bannerLabel->setVisible(false);
    }
    if (hud.startBanner) {
        hud.startBanner->stopAllActions();
        hud.startBanner->setOpacity(0);
        hud.startBanner->setVisible(false);
    }
}

void QuestBattle::scheduleEndMessage(float delay) {
    scheduleOnce(kEndMessageKey, [this](float elapsed) { endMessage(elapsed); }, delay);
}

// Reached through the delayed schedule or called directly when the player gives up; the elapsed
// time is ignored in both cases.
void QuestBattle::endMessage(float) {
    phase.battlePhase = phase::kBattleEnded;

    // An invisible item over the whole screen: any tap ends the battle.
    auto* item = engine::MenuItemImage::create("white1x1.png", "black1x1.png",
                                               [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Size picture = item->getContentSize();
    // Stretches the picture to 640 by 960 whatever its size. A picture with no size skips this,
    // which avoids a division by zero.
    if (picture.width > 0 && picture.height > 0)
        item->setScale(kScreenSize.width / picture.width, kScreenSize.height / picture.height);
    item->setOpacity(0);
    hud.endMenu = engine::Menu::create({item});
    addChild(hud.endMenu, kEndScreenZ);
    // The pause button, drawn above, has nothing left to do: a tap on it ends the battle too.
    if (hud.pauseButtonMenu) hud.pauseButtonMenu->setEnabled(false);

    if (OutlinedLabel* tapToEnd = hud.tapToEnd) {
        // Starts clear because the loop begins with a fade in; one blink takes 0.5 + 0.5 = 1
        // second and repeats without end.
        tapToEnd->setOpacity(0);
        tapToEnd->setVisible(true);
        tapToEnd->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(kTapToEndFadeSeconds), engine::FadeOut::create(kTapToEndFadeSeconds))));
    }
}
