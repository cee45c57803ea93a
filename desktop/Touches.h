// A touch the desktop host makes for the player (mouse, automatic player),
// in surface pixels with the origin at the top left.
#pragma once

namespace desktop {

struct Touch {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    int id = 0;
    float x = 0;
    float y = 0;
};

// Hands the touch to the module through its touch entry points.
void sendTouch(const Touch& touch);

}  // namespace desktop
