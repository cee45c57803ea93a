// Pausing and resuming the animations of the first node with a tag.
#include "HostTest.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "presentation/CustomActionManager.h"

namespace host_test {
namespace {

constexpr int kSlowClockTag = 617;

class CustomActionManagerTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        auto* director = engine::Director::getInstance();
        // The game's own action manager, as the application installs it.
        director->setActionManager(CustomActionManager::create());
        // Taken back from the director, so the tests act on the manager that the director really
        // runs.
        manager = dynamic_cast<CustomActionManager*>(director->getActionManager());
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
    }

    // A node in the running scene with `tag`.
    engine::Node* addNode(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        scene->addChild(node, 0);
        return node;
    }
    // The move is far longer than the few frames a test plays, so x keeps growing unless the node
    // is paused. That makes position a second witness beside isTargetPaused.
    static void animate(engine::Node* node) { node->runAction(engine::MoveBy::create(10, engine::Vec2(600, 0))); }

    CustomActionManager* manager = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

TEST_F(CustomActionManagerTest, PausesOnlyTheFirstTaggedTargetInTheManagersOrder) {
    // The order of adding differs on purpose from the order of animating. The first tagged node in
    // the scene has no action, and laterAnimated is added before firstAnimated but animated after
    // it, so a search by scene order would pick the wrong node.
    engine::Node* withoutActions = addNode(kSlowClockTag);
    engine::Node* laterAnimated = addNode(kSlowClockTag);
    engine::Node* firstAnimated = addNode(kSlowClockTag);
    engine::Node* otherTag = addNode(1);
    // Animated before the others, so that the manager's first target has another tag and must be
    // passed over.
    animate(otherTag);
    animate(firstAnimated);
    animate(laterAnimated);
    frames(2);

    manager->pauseActionByTag(kSlowClockTag);
    EXPECT_TRUE(manager->isTargetPaused(firstAnimated));
    EXPECT_FALSE(manager->isTargetPaused(laterAnimated));
    EXPECT_FALSE(manager->isTargetPaused(otherTag));
    EXPECT_FALSE(manager->isTargetPaused(withoutActions));

    // The flag alone would not prove that the animation stops, so positions are compared over
    // three frames: the paused node stays exactly where it was while the other moves on.
    float pausedX = firstAnimated->getPosition().x;
    float runningX = laterAnimated->getPosition().x;
    frames(3);
    EXPECT_EQ(firstAnimated->getPosition().x, pausedX);
    EXPECT_GT(laterAnimated->getPosition().x, runningX);

    // The lookup must find the paused target again; pausing does not take it out of the manager's
    // order.
    manager->resumeActionByTag(kSlowClockTag);
    EXPECT_FALSE(manager->isTargetPaused(firstAnimated));
    frames(1);
    EXPECT_GT(firstAnimated->getPosition().x, pausedX);
}

TEST_F(CustomActionManagerTest, ResumeTouchesOnlyTheFirstTaggedTarget) {
    engine::Node* first = addNode(kSlowClockTag);
    engine::Node* second = addNode(kSlowClockTag);
    animate(first);
    animate(second);
    // Both are paused directly by node, not by tag, so that the resume by tag has two paused
    // candidates and must leave the second alone.
    manager->pauseTarget(first);
    manager->pauseTarget(second);
    manager->resumeActionByTag(kSlowClockTag);
    EXPECT_FALSE(manager->isTargetPaused(first));
    EXPECT_TRUE(manager->isTargetPaused(second));
}

TEST_F(CustomActionManagerTest, NoTaggedTargetDoesNothing) {
    engine::Node* node = addNode(5);
    animate(node);
    // This node has the tag but no action, so the manager does not know it as a target. The
    // animated node has tag 5, so nothing matches and it keeps running.
    addNode(kSlowClockTag);
    manager->pauseActionByTag(kSlowClockTag);
    EXPECT_FALSE(manager->isTargetPaused(node));
}

}  // namespace
}  // namespace host_test
