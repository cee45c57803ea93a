// Entry points of launch and end: start, game mode, reset, end, return from the shop.
#include <memory>

#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "host/AppController.h"
#include "host/EntryPointGuard.h"
#include "host/EntryPoints.h"
#include "host/GameData.h"
#include "host/GlThreadCheck.h"
#include "host/HostContextDrawing.h"
#include "host/HostDataReset.h"
#include "quest/QuestBattle.h"

namespace {
// The delegate of the running battle; a later start replaces it.
std::unique_ptr<AppController>& appController() {
    // Built on the first call and kept after nativeEnd, which doesn't clear it: the last delegate
    // lives until the next start assigns a new one.
    static std::unique_ptr<AppController> controller;
    return controller;
}
}  // namespace

void nativeInit(int width, int height) {
    host::guardEntryPoint("nativeInit", [&] {
        // A view in the director marks a running battle. This test comes before the size check, so
        // the size passed with a recreated context is not looked at.
        if (engine::Director::getInstance()->getOpenGLView()) {
            // The battle runs: the host's renderer has made a new GL context for it.
            host::adoptRecreatedContext();
            return;
        }
        // Refused before the thread is bound or the view is touched, so a bad size leaves no
        // half-made start behind.
        if (width <= 0 || height <= 0) {
            host::reportEntryPointProblem("nativeInit", "surface size " + std::to_string(width) + "x" +
                                                            std::to_string(height) + " is not positive; nothing starts");
            return;
        }
        host::bindGlThread();
        engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        host::drawIntoCurrentContext(width, height);
        appController() = std::make_unique<AppController>();
        // A failed run gives back the thread binding made above; the delegate itself stays in its
        // slot.
        if (!appController()->run()) host::unbindGlThread();
    });
}

void GDSetGameMode(int mode) {
    host::guardEntryPoint("GDSetGameMode", [&] { GameData::sharedGameData()->gameMode = mode; });
}

void setNull() {
    host::guardEntryPoint("setNull", [] { host::resetHostData(); });
}

void nativeEnd() {
    host::guardEntryPoint("nativeEnd", [] {
        // The containers are emptied before the director ends, and the thread binding goes last
        // because the steps before it still run under it.
        host::emptyHostContainers();
        host::resetHostData();
        engine::Director::getInstance()->end();
        engine::AudioPlayer::shared().releaseSounds();
        host::stopDrawingIntoContext();
        host::unbindGlThread();
    });
}

void nativeReturnContinue() {
    host::guardEntryPoint("nativeReturnContinue", [] {
        // Without a current battle layer the call does nothing.
        if (QuestBattle* layer = QuestBattle::getSharedQuestBattle()) layer->returnContinueAddCointPage();
    });
}
