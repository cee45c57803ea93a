/*
 * Reads dialogs back through their scene nodes and works them through the native touch calls, so
 * the tests depend on what is drawn and pressed. Button helpers start from a menu's first sprite
 * item, whose images are compared and whose anchor receives the tap. The battle helpers feed in
 * host records, or run frames to a known step and on past the window's opening, so that a button
 * is pressed only once it is there.
 */
#include "DialogFixture.h"

#include "combat/MyStates.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "host/EntryPoints.h"
#include "host/HostChannel.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace quest_test {

namespace {

constexpr float kSurfaceHeight = 960;
constexpr int kWaitingForButton = 3;
// A window opens in 0.2 s.
constexpr int kOpeningFrames = 14;

const engine::MenuItemSprite* firstItem(const engine::Menu& menu) {
    for (const engine::Node* child : menu.getChildren())
        if (auto* item = dynamic_cast<const engine::MenuItemSprite*>(child)) return item;
    return nullptr;
}

std::string formatNumber(float value) { return std::to_string(value); }

}  // namespace

engine::Vec2 buttonCentre(const engine::Menu& menu) {
    const engine::MenuItemSprite* item = firstItem(menu);
    // A menu without a sprite item gives (-1, -1), so pressButton then taps off the left edge
    // instead of dereferencing null.
    return item ? item->convertToWorldSpace(item->getAnchorPointInPoints()) : engine::Vec2(-1, -1);
}

bool showsPicture(const engine::Node* node, const std::string& picture) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // Textures are compared by pointer, which works because the cache hands out one object per
    // picture. The null check keeps a sprite without a texture from matching a picture that failed
    // to load.
    return sprite && sprite->getTexture() && sprite->getTexture() == engine::TextureCache::shared().addImage(picture);
}

bool buttonShows(const engine::Menu& menu, const std::string& picture) {
    const engine::MenuItemSprite* item = firstItem(menu);
    return item && showsPicture(item->getNormalImage(), picture);
}

bool buttonShowsWhenDisabled(const engine::Menu& menu, const std::string& picture) {
    const engine::MenuItemSprite* item = firstItem(menu);
    return item && showsPicture(item->getDisabledImage(), picture);
}

void fingerTap(engine::Vec2 point) {
    // Touches count y from the top and design points from the bottom: y 800 is sent as 160.
    nativeTouchesBegin(0, point.x, kSurfaceHeight - point.y);
    nativeTouchesEnd(0, point.x, kSurfaceHeight - point.y);
}

void pressButton(const engine::Menu& menu) { fingerTap(buttonCentre(menu)); }

std::string titleOf(const WindowSprite& window) { return window.titleLabel ? window.titleLabel->getString() : ""; }

std::string bodyOf(const WindowSprite& window) { return window.bodyLabel ? window.bodyLabel->getString() : ""; }

std::string handedOverUrl() {
    const std::vector<std::string> urls = hostMessages(host::command::kSetResultUrl);
    return urls.empty() ? "" : urls.back();
}

void DialogTest::addMemberSkill(int member, int skillId, int effect, float value, float seconds,
                                float recastSeconds, const std::string& name, const std::string& text) {
    nativeAddMSkill({std::to_string(member), std::to_string(skillId), name, text, "1", formatNumber(recastSeconds)});
    nativeAddMSkillDetail({std::to_string(skillId), "0", "0", "0", std::to_string(effect), formatNumber(value), "0",
                           formatNumber(seconds)});
}

void DialogTest::addOneStageBattle() {
    addStandardParties();
    addStage({kFirstPartyId});
}

void DialogTest::fallAndWaitForTheContinueDialog(QuestBattle& battle) {
    // The wait for the enemy skill time comes first, because the fall has to happen in that phase.
    EXPECT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
    battle.playerStatus->setHP(0);
    EXPECT_GT(framesUntil([&] { return battle.phase.gameOverStep == kWaitingForButton; }), 0);
    letTheWindowOpen();
}

// At 60 frames a second 0.2 s is 12 frames, so 14 leaves two to spare.
void DialogTest::letTheWindowOpen() { frames(kOpeningFrames); }

}  // namespace quest_test
