// The application delegate: configures the director at launch and runs the
// battle scene of the game mode; pauses in the background.
#pragma once

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

class AppController : public engine::Application {
public:
    // Re-initialises the director, installs the CustomActionManager, attaches
    // the shared view at the 640 by 960 design resolution and runs the scene of
    // GameData's gameMode; false when the mode yields no scene, and then the
    // view is detached again so that a later start launches anew.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    static engine::Scene* sceneForGameMode(int mode);
};
