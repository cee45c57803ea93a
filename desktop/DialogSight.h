// What the automatic player sees of the battle's dialogs and its member
// skills: the window in front with its texts and buttons, and the members
// whose icon shows the skill-ready mark. Only what is drawn counts: a window
// is read once it has opened to its full size, a mark while it and every
// ancestor are visible and no skill-stop mark covers its icon. Windows
// without buttons (messages) ask nothing and are left out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

struct WindowButton {
    engine::Vec2 point;  // design points, the button's centre
    bool pressable = false;
};

struct OpenWindow {
    std::string title;  // "" for a window without one
    std::string body;
    engine::Vec2 position;
    // The first and the second button, as many as the window has.
    std::vector<WindowButton> buttons;
};

struct DialogView {
    // The topmost window with buttons that stands fully open.
    std::optional<OpenWindow> window;
    // Some window with buttons shows at all, opening, closing or open.
    bool windowShowing = false;
    // Where to tap a member whose skill is ready (its picture), in drawing order.
    std::vector<engine::Vec2> readySkills;
};

// Reads the running scene's battle layer; empty without one.
DialogView readDialogs();

}  // namespace desktop
