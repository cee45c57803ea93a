// `battle demo`: a small scene of the engine alone (sprites with actions, a
// label and a particle burst), drawn offscreen; one frame can be saved as a PNG.
#pragma once

#include <ostream>
#include <string>

namespace desktop {

struct DemoOptions {
    int frames = 120;
    int screenshotFrame = -1;  // none
    std::string screenshotFile;
};

// Returns the exit status: 0, or 1 when drawing or saving the picture failed.
int runEngineDemo(const DemoOptions& options, std::ostream& err);

}  // namespace desktop
