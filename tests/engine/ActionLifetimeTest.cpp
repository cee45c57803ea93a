// Actions and the life of their nodes: removal from inside a call-function
// step, and actions of nodes that are not (yet) in the running scene.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

// Checks what becomes of running actions when their node leaves the scene, dies or has not entered
// it yet. Tests attach probe actions that write to a shared log, advance the scene with frames(),
// then compare the log with the expected text. TrackedNode reports destruction through a bool that
// has to outlive the node. An action logs its start inside runAction, so start entries appear even
// when no step follows.
class ActionLifetimeTest : public ActionSceneTest {};

TEST_F(ActionLifetimeTest, ANodeRemovingItselfFromACallStepIsNeverSteppedAgain) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(destroyed);
    scene->addChild(node);
    CallLog log;
    // The call runs in the first frame and detaches the node, which stops both actions. "after"
    // never starts, since its turn in the sequence never comes, and "beside" stops without logging
    // a progress value.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     ProbeInterval::create(1, "after", log)));
    node->runAction(ProbeInterval::create(1, "beside", log));
    EXPECT_EQ(loggedFrames(1, log), "beside start, beside stop");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionLifetimeTest, CallStepsThatABigStepWouldPassOverDoNotRunOnceTheNodeIsGone) {
    // With a step of 1 s the second frame covers the 0.1 s delay and all the instant steps at
    // once. The sequence has to notice the removal between two children, not just between two
    // frames.
    setStep(1);
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(destroyed);
    scene->addChild(node);
    CallLog log;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     ProbeInstant::create("skipped", log), Place::create(Vec2(5, 5))));
    Node* other = addNode();
    // The same rule for a spawn: its first child stops the actions of the node, so the second one
    // logs a stop but no progress, although both were started together.
    other->runAction(Spawn::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                   ProbeInterval::create(1, "spawned", log)));
    frames(2);
    EXPECT_EQ(log, (CallLog{"spawned start", "spawned stop"}));
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionLifetimeTest, ACallStepMayRemoveOtherNodesThatHaveActions) {
    CallLog log;
    bool earlierDestroyed = false, laterDestroyed = false;
    TrackedNode* earlier = TrackedNode::create(earlierDestroyed);
    TrackedNode* later = TrackedNode::create(laterDestroyed);
    scene->addChild(earlier);
    Node* remover = addNode();
    scene->addChild(later);
    // Manager order: earlier, remover, later.
    earlier->runAction(ProbeInterval::create(1, "earlier", log));
    // The delay lasts one step: frame 1 gives it progress 0, frame 2 completes it and makes the
    // call. By then `earlier` has had its second step and `later` has not, so the removal hits the
    // manager's list on both sides of the current entry.
    remover->runAction(Sequence::create(DelayTime::create(kStep), CallFunc::create([&] {
                                            earlier->removeFromParent();
                                            later->removeFromParent();
                                        })));
    later->runAction(RepeatForever::create(ProbeInterval::create(1, "later", log)));
    EXPECT_EQ(loggedFrames(2, log),
              "earlier start, later start, earlier 0, later 0 | earlier 0.01667, earlier stop, later stop");
    EXPECT_TRUE(earlierDestroyed);
    EXPECT_TRUE(laterDestroyed);
    // Two empty frames joined by the separator: neither removed node is stepped again.
    EXPECT_EQ(loggedFrames(2, log), " | ");
}

TEST_F(ActionLifetimeTest, ANodeRemovedWhileItsActionsRunStaysAliveUntilTheStepReturns) {
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(destroyed);
    scene->addChild(node);
    bool aliveAfterRemoval = false;
    // The call drops the scene's hold on the node while its own action is executing. Something
    // must keep the node alive until the step is over, and the flag is sampled inside the call to
    // prove it.
    node->runAction(CallFuncN::create([&](Node* n) {
        n->removeFromParent();
        n->setPosition(Vec2(1, 1));  // the node is still valid inside the call
        aliveAfterRemoval = !destroyed;
    }));
    frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionLifetimeTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // The RefPtr keeps the node alive during the frames in which no parent holds it.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.05f, Vec2(30, 0)));
    int calls = 0;
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    frames(3);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(calls, 0);
    scene->addChild(node.get());
    // The first frame in the scene makes the call and gives the move progress 0. Three more steps
    // of 1/60 s make up its 0.05 s, so the frames spent outside did not count.
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionLifetimeTest, ActionsOfAChildWaitForItsParentToEnter) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The child has a parent, but that parent is outside the scene, so having a parent is not
    // enough for actions to run.
    child->runAction(Place::create(Vec2(4, 4)));
    frames(2);
    EXPECT_EQ(child->getPosition(), Vec2());
    scene->addChild(parent.get());
    frames(1);
    EXPECT_EQ(child->getPosition(), Vec2(4, 4));
}

TEST_F(ActionLifetimeTest, ANodeTakenOutWithoutCleanUpPausesAndResumesWhenAddedBack) {
    Node* node = addNode();
    // Without this reference the removal below could destroy the node, as the scene would no
    // longer hold it.
    RefPtr<Node> keep = node;
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(11);  // 10 steps of 1/60 s
    float before = node->getPositionX();
    // Passing false keeps the action attached but paused. The move runs at 60 points per second,
    // so it stands near 10 here and goes on to about 11 in the first frame after the return. A
    // restarted action would spend that frame on progress 0.
    node->removeFromParent(false);
    frames(10);
    EXPECT_EQ(node->getPositionX(), before);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), before + 1, 1e-3f);
}

TEST_F(ActionLifetimeTest, RemovingWithCleanUpStopsTheActionsOfTheWholeSubtree) {
    CallLog log;
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    parent->runAction(ProbeInterval::create(1, "parent", log));
    child->runAction(ProbeInterval::create(1, "child", log));
    frames(1);
    // Dropping the start and progress entries leaves only what the removal itself logs. The stops
    // come inside removeFromParent, with no frame needed, and the parent's comes before the
    // child's.
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (CallLog{"parent stop", "child stop"}));
    log.clear();
    EXPECT_EQ(loggedFrames(2, log), " | ");
}

}  // namespace
}  // namespace battle_test
