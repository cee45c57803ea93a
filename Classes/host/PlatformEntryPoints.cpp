// Entry points of the platform side: frames, touches, background and foreground, settings.
#include <cmath>
#include <cstdint>

#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "host/EntryPointGuard.h"
#include "host/EntryPoints.h"
#include "host/HostGlobals.h"

namespace {

using TouchHandler = void (engine::GLView::*)(int, float, float);

// Touches reach the view only while a battle runs in it.
void forwardTouch(const char* entryPoint, TouchHandler handler, int id, float x, float y) {
    host::guardEntryPoint(entryPoint, [&] {
        // The director is asked first, so a touch that arrives before a start or after the end is
        // dropped without reaching the shared view. The four touch entry points differ only in the
        // member function they pass as `handler`; id and coordinates go through unchanged.
        if (engine::Director::getInstance()->getOpenGLView()) (engine::GLView::sharedOpenGLView()->*handler)(id, x, y);
    });
}

}  // namespace

void nativeRender() {
    host::guardEntryPoint("nativeRender", [] {
        auto* director = engine::Director::getInstance();
        // Frames requested while no battle has a view are dropped, so the host may keep its render
        // loop running.
        if (director->getOpenGLView()) director->mainLoop();
    });
}

void nativeTouchesBegin(int id, float x, float y) {
    forwardTouch("nativeTouchesBegin", &engine::GLView::handleTouchBegan, id, x, y);
}
void nativeTouchesMove(int id, float x, float y) {
    forwardTouch("nativeTouchesMove", &engine::GLView::handleTouchMoved, id, x, y);
}
void nativeTouchesEnd(int id, float x, float y) {
    forwardTouch("nativeTouchesEnd", &engine::GLView::handleTouchEnded, id, x, y);
}
void nativeTouchesCancel(int id, float x, float y) {
    forwardTouch("nativeTouchesCancel", &engine::GLView::handleTouchCancelled, id, x, y);
}

void nativeOnPause() {
    host::guardEntryPoint("nativeOnPause", [] {
        // No application instance means there is nothing to pause, and the call is dropped;
        // nativeOnResume handles it the same way.
        if (auto* application = engine::Application::getInstance()) application->applicationDidEnterBackground();
    });
}

void nativeOnResume() {
    host::guardEntryPoint("nativeOnResume", [] {
        if (auto* application = engine::Application::getInstance()) application->applicationWillEnterForeground();
    });
}

void nativeSetResourceRoot(const std::string& path) {
    host::guardEntryPoint("nativeSetResourceRoot", [&] { engine::FileUtils::shared().setResourceRoot(path); });
}

void nativeSetWritablePath(const std::string& path) {
    host::guardEntryPoint("nativeSetWritablePath", [&] {
        // A refused path is only reported; the host gets no return value that tells it so.
        if (!engine::FileUtils::shared().setWritablePath(path))
            host::reportEntryPointProblem("nativeSetWritablePath", "the writable path must not be empty; it is kept");
    });
}

// For example, -1 seeds the generator with 4294967295.
void nativeSetRandomSeed(int seed) {
    // A negative seed counts as its unsigned 32-bit pattern.
    host::guardEntryPoint("nativeSetRandomSeed",
                          [&] { engine::Random::shared().seed(static_cast<uint32_t>(seed)); });
}

void nativeSetFrameStep(float seconds) {
    host::guardEntryPoint("nativeSetFrameStep", [&] {
        // The finite test is needed beside the sign test: NaN < 0 is false, so NaN would otherwise
        // pass. 0 is accepted, and a refused value leaves the earlier step in force.
        if (!std::isfinite(seconds) || seconds < 0) {
            host::reportEntryPointProblem("nativeSetFrameStep",
                                          "the frame step must be a finite number of seconds, 0 or more; it is kept");
            return;
        }
        engine::Director::getInstance()->setFixedFrameStep(seconds);
    });
}

// BackGround reads the base URL when it builds a remote layer 00 and appends a folder that begins
// with a slash. A new base therefore counts from the next remote graphic on, and pictures already
// requested keep their URL.
void nativeSetImageServer(const std::string& baseUrl) {
    host::guardEntryPoint("nativeSetImageServer", [&] { setImageServerBaseUrl(baseUrl); });
}
