#include "host/AppController.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Scene.h"
#include "host/GameData.h"
#include "presentation/CustomActionManager.h"
#include "pvp/PvPBattle.h"
#include "quest/QuestBattle.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kAnimationInterval = 1.0 / 60;
// A scene whose set-up fails is tried again, this many times in all.
constexpr int kSceneAttempts = 11;
}  // namespace

engine::Scene* AppController::sceneForGameMode(int mode) {
    switch (mode) {
    case kGameModeQuestBattle:
        return QuestBattle::scene();
    case kGameModePvPBattle:
        return PvPBattle::scene();
    default:
        return nullptr;
    }
}

bool AppController::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->reinit();
    // The game's action manager, installed before any scene is made.
    director->setActionManager(CustomActionManager::create());

    auto* view = engine::GLView::sharedOpenGLView();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
    director->setDisplayStats(true);
    director->setAnimationInterval(kAnimationInterval);

    int mode = GameData::sharedGameData()->gameMode;
    engine::Scene* scene = nullptr;
    for (int attempt = 0; attempt < kSceneAttempts && !scene; ++attempt) scene = sceneForGameMode(mode);
    if (!scene) {
        // Without the view the next nativeInit launches again, so the host
        // can still start a battle once it has set a game mode that has one.
        director->setOpenGLView(nullptr);
        std::fprintf(stderr, "AppController: game mode %d gives no battle scene; nothing runs until the next start\n",
                     mode);
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void AppController::applicationDidEnterBackground() { engine::Director::getInstance()->pause(); }

void AppController::applicationWillEnterForeground() { engine::Director::getInstance()->resume(); }
