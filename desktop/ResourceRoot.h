// Where the desktop host finds the asset pack when a script names none.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// BATTLE_ASSETS when set, else the "assets" folder beside the program, else none.
std::optional<std::string> defaultResourceRoot();

}  // namespace desktop
