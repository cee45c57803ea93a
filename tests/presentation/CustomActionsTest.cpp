// The game's own actions: the opacity blink and the removal step.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "presentation/FadeBlink.h"
#include "presentation/RemoveNodeAction.h"
#include "tests/presentation/PresentationTest.h"

namespace presentation_test {
namespace {

// Tests two actions on nodes of the running scene: one that blinks a node's opacity and one that
// takes a given node out of its parent. Nodes come from addNode, so the scene is their parent, and
// frames are stepped until the action has had its effect.
class CustomActionsTest : public PresentationTest {
protected:
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(CustomActionsTest, FadeBlinkFadesEachSliceInAndOut) {
    // One second, three blinks: at 1/60 s a step k has progress (k - 1) / 60.
    const struct {
        // A blink lasts 20 steps. Step 7 is 6/20 into it, and as the fade-in takes half, the
        // opacity is 0.6 * 255 = 153. Step 16 is 15/20 in, half faded out: 127.
        int step;
        uint8_t opacity;
    } expected[] = {{1, 0}, {7, 153}, {11, 255}, {16, 127}, {21, 0}, {27, 153}};
    engine::Node* node = addNode();
    // An odd starting value shows that the blink sets the opacity itself and does not build on the
    // old one.
    node->setOpacity(77);
    node->runAction(FadeBlink::create(1, 3));
    int step = 0;
    for (const auto& e : expected) {
        frames(e.step - step);
        step = e.step;
        EXPECT_EQ(node->getOpacity(), e.opacity) << "step " << e.step;
    }
    frames(62 - step);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, RemoveNodeActionRemovesItsNodeNotTheRunner) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        engine::Node* removed = addNode();
        engine::Node* runner = addNode();
        // Keeps the node alive after the scene lets go of it, so its parent and actions can still
        // be read.
        engine::RefPtr<engine::Node> keep(removed);
        removed->runAction(engine::MoveBy::create(10, engine::Vec2(100, 0)));
        runner->runAction(RemoveNodeAction::create(removed, cleanup));
        frames(1);
        EXPECT_EQ(removed->getParent(), nullptr);
        EXPECT_EQ(runner->getParent(), scene.get());
        EXPECT_EQ(removed->getNumberOfRunningActions(), cleanup ? 0u : 1u);
    }
}

TEST_F(CustomActionsTest, RemoveNodeActionOutlivesItsNodesOtherOwners) {
    engine::Node* removed = addNode();
    engine::Node* runner = addNode();
    runner->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), RemoveNodeAction::create(removed, true)));
    // Only the action's own reference is left now. When the delay ends, it must cope with a node
    // that has no parent and still finish.
    removed->removeFromParent();
    frames(framesFor(0.1f) + 2);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(runner->getParent(), scene.get());
}

}  // namespace
}  // namespace presentation_test
