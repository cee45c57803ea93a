// nativeInit and the launch callback, background and foreground, nativeRender.
#include "HostTest.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "presentation/CustomActionManager.h"
#include "quest/QuestBattle.h"

namespace host_test {
namespace {

// A game mode that yields no scene: the launch runs nothing.
constexpr int kModeWithoutScene = 2;

class LaunchTest : public HostTest {
protected:
    // The director is looked up again on each call, so a test keeps no pointer to it across
    // nativeInit or nativeEnd.
    engine::Director* director() const { return engine::Director::getInstance(); }
};

TEST_F(LaunchTest, LaunchConfiguresTheDirector) {
    GDSetGameMode(0);
    nativeSetDebugEnable(1);  // else the quest battle turns the statistics display off
    // Half a second differs from the expected 1/60, so the interval check further down can pass
    // only if the launch sets the interval itself.
    director()->setAnimationInterval(0.5);
    nativeInit(1080, 1920);
    nativeSetDebugEnable(0);

    auto* view = engine::GLView::sharedOpenGLView();
    ASSERT_EQ(director()->getOpenGLView(), view);
    EXPECT_EQ(view->getFrameSize().width, 1080);
    EXPECT_EQ(view->getFrameSize().height, 1920);
    EXPECT_EQ(view->getDesignResolutionSize().width, 640);
    EXPECT_EQ(view->getDesignResolutionSize().height, 960);
    // The smaller of the two ratios wins: 1080 / 640 is 1.6875 and 1920 / 960 is 2. At 1.6875 the
    // 960 design points take 1620 of the 1920 pixels; at 2 the width would need 1280 pixels and be
    // cut off.
    EXPECT_EQ(view->getScale(), 1080.0f / 640.0f) << "the whole design area is visible";
    EXPECT_NE(dynamic_cast<CustomActionManager*>(director()->getActionManager()), nullptr);
    EXPECT_TRUE(director()->isDisplayStats());
    EXPECT_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(engine::Application::getInstance(), nullptr);
}

TEST_F(LaunchTest, ALaunchWithoutASceneLetsALaterStartLaunchAgain) {
    // Each pass depends on the one before having let its view go. A view left attached would turn
    // the next nativeInit into a second start, which changes nothing, and the launch after the
    // loop would fail too.
    for (int mode : {kGameModeUnset, kModeWithoutScene}) {
        GDSetGameMode(mode);
        nativeInit(640, 960);
        EXPECT_EQ(director()->getRunningScene(), nullptr) << "mode " << mode;
        EXPECT_EQ(director()->getOpenGLView(), nullptr) << "mode " << mode << ": the view is let go";
        nativeRender();
        EXPECT_EQ(director()->getTotalFrames(), 0u) << "nothing runs";
    }

    GDSetGameMode(0);
    nativeInit(640, 960);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    ASSERT_NE(battle, nullptr);
    // The shared battle must be a direct child of the running scene, not merely exist.
    EXPECT_EQ(battle->getParent(), director()->getRunningScene());
    nativeRender();
    EXPECT_EQ(director()->getTotalFrames(), 1u);
}

TEST_F(LaunchTest, ASecondStartWhileTheViewIsAttachedChangesNothing) {
    GDSetGameMode(0);
    nativeInit(640, 960);
    engine::Application* application = engine::Application::getInstance();
    engine::ActionManager* manager = director()->getActionManager();
    engine::Scene* scene = director()->getRunningScene();

    // The other size makes an accepted second start visible: the frame width would then be 320
    // instead of 640. The three pointers taken above reveal any object that was built anew.
    nativeInit(320, 480);

    EXPECT_EQ(engine::Application::getInstance(), application);
    EXPECT_EQ(director()->getActionManager(), manager) << "no second launch";
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(engine::GLView::sharedOpenGLView()->getFrameSize().width, 640);
}

TEST_F(LaunchTest, GameModeZeroRunsTheRegisteredQuestBattle) {
    GDSetGameMode(0);
    nativeInit(640, 960);
    engine::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    ASSERT_NE(battle, nullptr);
    // The global and the shared accessor must name the same battle, because host calls reach the
    // game through such global state.
    EXPECT_EQ(ref_nowLayer, battle);
    EXPECT_EQ(battle->getParent(), scene);

    nativeInit(640, 960);
    EXPECT_EQ(director()->getRunningScene(), scene) << "no second scene";

    // The call gets no battle as an argument, so the open pause menu shows that it found the one
    // registered by the launch.
    nativeSetEnableLoadingView(1);
    EXPECT_TRUE(battle->pauseMenuOpen) << "the registered battle freezes for the loading view";

    nativeEnd();
    EXPECT_EQ(ref_nowLayer, nullptr);
    EXPECT_EQ(QuestBattle::getSharedQuestBattle(), nullptr) << "the ended battle is no longer reachable";
    // No battle is registered any more, so this call has nothing to continue. It carries no
    // expectation: the test asks just that it returns.
    nativeReturnContinue();
}

TEST_F(LaunchTest, AStartAfterNativeEndBootsAgain) {
    GDSetGameMode(0);
    nativeInit(640, 960);
    nativeEnd();
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    // The size differs from that of the first start, so a width of 1280 proves that the second
    // boot took its own size and did not keep the old view's 640.
    nativeInit(1280, 1920);
    EXPECT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(engine::GLView::sharedOpenGLView()->getFrameSize().width, 1280);
}

TEST_F(LaunchTest, ASurfaceWithoutAreaStartsNothing) {
    // A zero, one negative side and two negative sides. The last pair matters because -640 * -960
    // is 614400, a positive area, so a test of the product alone would let it through.
    for (auto [width, height] : {std::pair{0, 960}, std::pair{640, -1}, std::pair{-640, -960}}) {
        nativeInit(width, height);
        EXPECT_EQ(director()->getOpenGLView(), nullptr);
    }
}

TEST_F(LaunchTest, RenderRunsFramesOnlyWhileTheViewIsAttached) {
    // A render call before the launch must leave the count at 0; otherwise the total of 2 at the
    // end could not stand for the two calls after it.
    nativeRender();
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    GDSetGameMode(0);
    nativeInit(640, 960);
    nativeRender();
    nativeRender();
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(LaunchTest, BackgroundPausesAndForegroundResumes) {
    GDSetGameMode(0);
    nativeInit(640, 960);
    nativeOnPause();
    EXPECT_TRUE(director()->isPaused());
    nativeOnResume();
    EXPECT_FALSE(director()->isPaused());
}

// Turns each touch into one line of text, such as "began 3 320,480", so that the phase, the id,
// the place and the order of a whole gesture can be compared at once.
class TouchRecorder : public engine::StandardTouchHandler {
public:
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override { record("began", touches); }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override { record("moved", touches); }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override { record("ended", touches); }
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override { record("cancelled", touches); }
    std::vector<std::string> events;

private:
    // Coordinates are cut to whole points by the cast to int. Several touches in one call give
    // several lines, in the order of the vector.
    void record(const char* phase, const std::vector<engine::Touch*>& touches) {
        for (engine::Touch* touch : touches)
            events.push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                             std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                             std::to_string(static_cast<int>(touch->getLocation().y)));
    }
};

TEST_F(LaunchTest, TouchesReachTheViewInDesignPoints) {
    TouchRecorder recorder;
    // The test holds its own reference to the node, which belongs to no scene, so it lives as long
    // as the handler registered with it.
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    director()->getTouchDispatcher().addStandardHandler(&recorder, owner.get(), 0);
    nativeTouchesBegin(0, 10, 10);
    EXPECT_TRUE(recorder.events.empty()) << "no view, no touches";

    GDSetGameMode(0);
    nativeInit(1280, 1920);
    // The recorder is registered a second time, now that the game has started. The exact list
    // below also demands that no touch is recorded twice.
    director()->getTouchDispatcher().addStandardHandler(&recorder, owner.get(), 0);
    nativeTouchesBegin(3, 640, 960);
    nativeTouchesMove(3, 640, 0);
    nativeTouchesEnd(3, 0, 0);
    nativeTouchesBegin(4, 1280, 1920);
    nativeTouchesCancel(4, 1280, 1920);
    // The frame is twice the design size and its y runs down, while design y runs up: x is halved
    // and y becomes 960 - y / 2. So 640,960 gives 320,480, then 640,0 gives 320,960, and 1280,1920
    // gives 640,0.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began 3 320,480", "moved 3 320,960", "ended 3 0,960",
                                                         "began 4 640,0", "cancelled 4 640,0"}));
    // The recorder lives on the stack and was passed by address, so it has to leave the dispatcher
    // before the test returns.
    director()->getTouchDispatcher().removeHandler(&recorder);
}

}  // namespace
}  // namespace host_test
