// Misuse of the tree is skipped, leaves the tree as it was, and is reported
// once on standard error in debug builds, so wiring faults show up in tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

#ifdef NDEBUG
constexpr bool kReportsMisuse = false;
#else
constexpr bool kReportsMisuse = true;
#endif

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Two parents in the scene, each with one child. Tags are unique to this
// test program, so the once-per-text reports of other tests cannot hide these.
class TreeMisuseTest : public ActionSceneTest {
protected:
    void SetUp() override {
        ActionSceneTest::SetUp();
        setWarningsQuiet(false);
        scene->setTag(7120);
        for (int i = 0; i < 2; ++i) {
            parent[i] = addNode();
            parent[i]->setTag(7100 + i);
            child[i] = Node::create();
            parent[i]->addChild(child[i], 3, 7110 + i);
        }
    }
    // Runs `misuse` twice and returns what it wrote to standard error.
    static std::string stderrOfTwice(const std::function<void()>& misuse) {
        testing::internal::CaptureStderr();
        misuse();
        misuse();
        return testing::internal::GetCapturedStderr();
    }
    void expectTreeUnchanged() const {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(child[i]->getParent(), parent[i]);
            EXPECT_THAT(parent[i]->getChildren(), testing::ElementsAre(child[i]));
            EXPECT_EQ(child[i]->getZOrder(), 3);
            EXPECT_EQ(parent[i]->getParent(), scene);
        }
    }

    Node* parent[2] = {};
    Node* child[2] = {};
};

struct MisuseCase {
    const char* name;
    std::function<void(Node** parent, Node** child)> misuse;
    const char* report;
};

TEST_F(TreeMisuseTest, EachMisuseIsSkippedAndReportedOnce) {
    const MisuseCase cases[] = {
        {"adding a node that already has a parent", [](Node** p, Node** c) { p[1]->addChild(c[0]); },
         "addChild: node (tag 7110) already has a parent, node (tag 7100); remove it from that parent first"},
        {"adding a node to itself", [](Node** p, Node**) { p[0]->addChild(p[0], 0, 7190); },
         "addChild: node (tag 7100) already has a parent"},
        {"adding the root under its own descendant", [this](Node**, Node** c) { c[1]->addChild(scene); },
         "addChild: node (tag 7120) is this node or one of its ancestors; nothing added"},
        {"adding null", [](Node** p, Node**) { p[0]->addChild(nullptr, 0, 1); },
         "addChild: null child given to node (tag 7100); nothing added"},
        {"removing another node's child", [](Node** p, Node** c) { p[0]->removeChild(c[1]); },
         "removeChild: node (tag 7111) is not a child of node (tag 7100); nothing removed"},
        {"removing null", [](Node** p, Node**) { p[1]->removeChild(nullptr); },
         "removeChild: null child given to node (tag 7101); nothing removed"},
        {"reordering another node's child", [](Node** p, Node** c) { p[1]->reorderChild(c[0], -4); },
         "reorderChild: node (tag 7110) is not a child of node (tag 7101); nothing reordered"},
        {"reordering null", [](Node** p, Node**) { p[0]->reorderChild(nullptr, 2); },
         "reorderChild: null child given to node (tag 7100); nothing reordered"},
        {"running a null action", [](Node** p, Node**) { EXPECT_EQ(p[1]->runAction(nullptr), nullptr); },
         "runAction: null action on node (tag 7101); nothing runs"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written = stderrOfTwice([&] { c.misuse(parent, child); });
        EXPECT_EQ(occurrences(written, c.report), kReportsMisuse ? 1u : 0u) << written;
        expectTreeUnchanged();
        EXPECT_EQ(parent[1]->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TreeMisuseTest, OrdinaryUseReportsNothing) {
    // A tag no child has, a node without a parent, and a node that removes
    // itself again while its removal runs are all fine.
    class SelfRemover : public Node {
    public:
        void onExit() override {
            Node::onExit();
            removeFromParent();
        }
    };
    auto* selfRemover = new SelfRemover();
    parent[0]->addChild(selfRemover);
    selfRemover->release();
    std::string written = stderrOfTwice([&] {
        parent[0]->removeChildByTag(7199);
        Node::create()->removeFromParent();
        selfRemover->retain();
        selfRemover->removeFromParent();
        EXPECT_EQ(selfRemover->getParent(), nullptr);
        parent[0]->addChild(selfRemover);
        selfRemover->release();
    });
    EXPECT_EQ(written, "");
    EXPECT_EQ(parent[0]->getChildrenCount(), 2u);
}

}  // namespace
}  // namespace battle_test
