// One banner message of the message queue: a label that knows how long it
// stays and whether it takes a place in the central stack.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Label.h"

class MessageData : public engine::Label {
public:
    // A queued message: not started, stacked, `seconds` to show.
    static MessageData* create(const std::string& text, float seconds, engine::Vec2 position);

    float remainingTime = 0;
    bool started = false;
    // True: the message is laid out in the central stack; false: it keeps its own position.
    bool stacked = true;
};
