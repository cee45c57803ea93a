#include "support/EngineFixture.h"

#include <cstdlib>
#include <string>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"

namespace battle_test {

std::string assetRoot() {
    const char* root = std::getenv("BATTLE_ASSETS");
    return root ? root : BATTLE_TEST_ASSETS;
}

void configureEngineForTests() {
    // No sound device and no display on test machines.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::FileUtils::shared().setResourceRoot(assetRoot());
    // Inside the test process's own temporary folder.
    engine::FileUtils::shared().setWritablePath(::testing::TempDir() + "writable");
    // The tests read the host commands and the sound requests from the records.
    engine::MessageBox::setRecording(true);
    engine::SilentAudioBackend::setRecording(true);
}

void EngineTest::SetUp() {
    auto* director = engine::Director::getInstance();
    director->reinit();
    director->setRenderBackend(nullptr);
    director->setFixedFrameStep(kStep);
}

void EngineTest::TearDown() {
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
}

}  // namespace battle_test
