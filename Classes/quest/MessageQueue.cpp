// The message queue: banner texts shown one after another. Messages queued
// at the origin stand in a stack around the centre of the screen; a message
// with a position of its own stays there.
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"

namespace {

constexpr engine::Vec2 kScreenCentre{320, 480};
constexpr float kScreenWidth = 640;
constexpr int kMessageZ = 490;
constexpr float kShownFontSize = 30;
constexpr uint8_t kBackingOpacity = 200;
// The opening and closing scalings, added to the time a message stays.
constexpr float kScaleSeconds = 0.1f;
constexpr float kOpeningAllowance = 0.2f;
// Each shown message lowers the bottom of the stack by this much.
constexpr float kStackDropPerMessage = 15;

// The dark band behind a message, as wide as the screen.
void addBacking(MessageData* message) {
    engine::Sprite* backing = engine::Sprite::create("black1x1.png");
    engine::Size picture = backing->getContentSize();
    engine::Size text = message->getContentSize();
    backing->setAnchorPoint({0.5f, 0.5f});
    backing->setPosition(text.width * 0.5f, text.height * 0.5f);
    if (picture.width > 0 && picture.height > 0)
        backing->setScale(kScreenWidth / picture.width, text.height / picture.height);
    backing->setOpacity(kBackingOpacity);
    message->addChild(backing, -1);
}

}  // namespace

void QuestBattle::setMessage(const std::string& text, float seconds, engine::Vec2 position) {
    messageQueue->addObject(MessageData::create(text, seconds, position));
}

void QuestBattle::doMessageStep(float dt) {
    const int shownBefore = phase.shownMessageCount;
    std::vector<MessageData*> finished;
    for (engine::Ref* object : messageQueue->snapshot()) {
        auto* message = static_cast<MessageData*>(object);
        if (!message->started) {
            message->started = true;
            if (message->getPosition() != engine::Vec2()) message->stacked = false;
            else message->setPosition(kScreenCentre);
            message->setOpacity(255);
            message->setFontSize(kShownFontSize);
            message->setScaleY(0);
            message->remainingTime += kOpeningAllowance;
            addChild(message, kMessageZ);
            addBacking(message);
            message->runAction(engine::ScaleTo::create(kScaleSeconds, 1));
            ++phase.shownMessageCount;
            continue;
        }
        message->remainingTime -= dt;
        if (message->remainingTime > 0) continue;
        message->runAction(engine::Sequence::create(engine::ScaleTo::create(kScaleSeconds, 1, 0),
                                                    RemoveNodeAction::create(message, true)));
        finished.push_back(message);
        --phase.shownMessageCount;
    }
    for (MessageData* message : finished) messageQueue->removeObject(message);
    if (phase.shownMessageCount == shownBefore) return;

    float y = kScreenCentre.y - kStackDropPerMessage * static_cast<float>(phase.shownMessageCount);
    for (engine::Ref* object : *messageQueue) {
        auto* message = static_cast<MessageData*>(object);
        if (!message->started || !message->stacked) continue;
        message->setPosition(message->getPositionX(), y + message->getContentSize().height * 0.5f);
        y += message->getFontSize();
    }
}
