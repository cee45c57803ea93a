// The three charge lamps: each completed charge lights the next lamp in the
// element's colour; a different element starts the row again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class ChargPoint : public engine::Node {
public:
    static constexpr size_t kLampCount = 3;

    static ChargPoint* create();
    bool init() override;

    // Lights the next lamp for a completed charge of `element`.
    void chargeLamp(int element);
    void lampAllClear();
    // Lights lamp `index` (0 to 2) in the colour of `element`.
    void setLampColor(int element, size_t index);
    void lampClear(engine::Sprite* lamp);

    // The element each lamp shows; 0 while it is off.
    int32_t lampElements[kLampCount] = {};
    engine::RefPtr<engine::Array> lamps;
};
