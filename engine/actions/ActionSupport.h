// Small helpers shared by the action families.
#pragma once

#include <cstdint>

namespace engine {

// Hands a freshly made object to the release pool and returns it with its own type.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// A colour or opacity channel from a tweened value: clamped to 0..255 (easing
// may overshoot), then truncated.
inline uint8_t toChannel(float value) {
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace engine
