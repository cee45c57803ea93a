/*
 * Remembers the most recently constructed application in one file-level pointer and forgets it
 * when that object is destroyed.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
Application* sharedApplication = nullptr;
}

Application::Application() { sharedApplication = this; }

Application::~Application() {
    // Destroying an older instance leaves a newer registration in place.
    if (sharedApplication == this) sharedApplication = nullptr;
}

Application* Application::getInstance() { return sharedApplication; }

bool Application::run() { return applicationDidFinishLaunching(); }

}  // namespace engine
