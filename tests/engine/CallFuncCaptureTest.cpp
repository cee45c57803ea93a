// The functions of call actions: what they capture lives exactly as long as
// the action and its clones, whatever its size, and an empty function makes
// a call that does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

using CallFuncCaptureTest = ActionSceneTest;

TEST_F(CallFuncCaptureTest, CapturesLiveAsLongAsTheActionAndItsClones) {
    struct Case {
        const char* name;
        size_t padding;  // bytes captured beside the held node
    };
    // Small captures, and one larger than any size class of the object pool.
    for (const Case& c : {Case{"small", 0}, Case{"large", 4000}}) {
        SCOPED_TRACE(c.name);
        bool heldDestroyed = false;
        std::vector<std::string> calls;
        RefPtr<CallFuncN> original;
        {
            RefPtr<Node> held(TrackedNode::create(heldDestroyed));
            std::string padding(c.padding, 'x');
            original = CallFuncN::create([held, padding, &calls](Node*) { calls.push_back(padding.substr(0, 1)); });
        }
        frames(1);  // the release pool lets go: only the action's function holds the node
        EXPECT_FALSE(heldDestroyed);
        addNode()->runAction(original->clone());
        original.reset();
        EXPECT_FALSE(heldDestroyed) << "the clone's copy of the function holds it";
        frames(1);
        EXPECT_EQ(calls, std::vector<std::string>{c.padding ? "x" : ""});
        EXPECT_TRUE(heldDestroyed) << "the finished clone let go of its capture";
    }
}

void noNode(Node*) {}

TEST_F(CallFuncCaptureTest, AnEmptyFunctionMakesACallThatDoesNothing) {
    int calls = 0;
    void (*nullFunction)(Node*) = nullptr;
    Node* node = addNode();
    node->runAction(Sequence::create(CallFunc::create(std::function<void()>()), CallFuncN::create(nullFunction),
                                     CallFuncN::create(nullptr), CallFuncN::create(noNode),
                                     CallFunc::create([&calls] { ++calls; })));
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace battle_test
