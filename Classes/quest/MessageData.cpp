/*
 * Builds an autoreleased label at font size 20, which doMessageStep enlarges when the message is
 * shown; setMessage puts it in the queue straight away.
 */
#include "quest/MessageData.h"

namespace {
constexpr const char* kMessageFont = "histrical_L.ttf";
constexpr float kQueuedFontSize = 20;
}  // namespace

MessageData* MessageData::create(const std::string& text, float seconds, engine::Vec2 position) {
    auto* message = new MessageData();
    message->initWithString(text, kMessageFont, kQueuedFontSize, engine::TextAlignment::Center);
    message->setPosition(position);
    message->remainingTime = seconds;
    message->autorelease();
    return message;
}
