// Walks over containers that change during the walk: an array's snapshot, a
// node's children, the scheduler's tick, the action manager's update and the
// notification centre. Each keeps what it may still visit alive, skips what
// was removed meanwhile and leaves what was added for the next walk. Run
// under the sanitizers, the freed-pointer cases fail loudly if that breaks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

class WalkRuleTest : public ActionSceneTest {};

// One change made during a walk of balls tagged 0, 1 and 2, and the tags the walk must still
// visit.
struct ArrayWalkCase {
    const char* name;
    // Run when the walk visits the object tagged 0; `balls` is the test's only reference to the array.
    std::function<void(RefPtr<Array>& balls)> atFirst;
    std::vector<int> visited;  // tags, in order
};

TEST_F(WalkRuleTest, AnArrayWalkSkipsWhatIsRemovedMeanwhileAndKeepsItAliveUntilTheWalkEnds) {
    const ArrayWalkCase cases[] = {
        {"a neighbour removed (a tap breaking the next ball)", [](RefPtr<Array>& balls) {
             // Index 1 holds tag 1, which the walk has not reached yet, so it drops out and 0 and
             // 2 remain.
             balls->removeObjectAtIndex(1);
         }, {0, 2}},
        {"the visited object removes itself", [](RefPtr<Array>& balls) { balls->removeObjectAtIndex(0); },
         {0, 1, 2}},
        {"everything removed", [](RefPtr<Array>& balls) { balls->removeAllObjects(); }, {0}},
        {"objects added at either end", [](RefPtr<Array>& balls) {
             // One node goes in at both ends, so the array reads 9 0 1 2 9, yet the walk in
             // progress still sees just 0 1 2.
             Node* added = Node::create();
             added->setTag(9);
             balls->addObject(added);
             balls->insertObject(added, 0);
         }, {0, 1, 2}},
        {"the array's last owner lets go", [](RefPtr<Array>& balls) { balls.reset(); }, {0, 1, 2}},
    };
    for (const ArrayWalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before `balls`, since each tracked ball reports its destruction into its flag
        // and must not outlive it.
        bool destroyed[3] = {};
        RefPtr<Array> balls = Array::create();
        for (int tag = 0; tag < 3; ++tag) {
            Node* ball = TrackedNode::create(destroyed[tag]);
            ball->setTag(tag);
            balls->addObject(ball);
        }
        AutoreleasePool::current().drain();  // from here the array is each ball's only owner
        std::vector<int> visited;
        bool destroyedDuringWalk = false;
        // The range expression's temporary lives until the loop ends, so whatever the snapshot
        // holds stays alive that long, even after `balls` is reset.
        for (Ref* ball : balls->snapshot()) {
            visited.push_back(static_cast<Node*>(ball)->getTag());
            // The change is made after the first tag is noted and before the walk moves on; the
            // size is 1 on the first visit alone, so it happens once.
            if (visited.size() == 1) c.atFirst(balls);
            // Checked inside the loop, while the snapshot still exists; after the loop a removed
            // ball may rightly be gone. The flag stays set once any ball was destroyed early.
            destroyedDuringWalk = destroyedDuringWalk || destroyed[0] || destroyed[1] || destroyed[2];
        }
        EXPECT_EQ(visited, c.visited);
        EXPECT_FALSE(destroyedDuringWalk);
        balls.reset();
        AutoreleasePool::current().drain();
        // With the array and the pool's references gone, a flag still false would mean that the
        // walk leaked a reference.
        EXPECT_TRUE(destroyed[0] && destroyed[1] && destroyed[2]);
    }
}

TEST_F(WalkRuleTest, NestedArrayWalksEachSkipWhatIsRemoved) {
    RefPtr<Array> items = Array::create();
    for (int tag = 0; tag < 3; ++tag) {
        Node* item = Node::create();
        item->setTag(tag);
        items->addObject(item);
    }
    std::string visits;
    for (Ref* outer : items->snapshot()) {
        for (Ref* inner : items->snapshot()) {
            visits += std::to_string(static_cast<Node*>(outer)->getTag()) +
                      std::to_string(static_cast<Node*>(inner)->getTag()) + " ";
            // The count is 3 only on the first inner visit, so tag 2 is removed once, while both
            // walks are under way.
            if (items->count() == 3) items->removeObjectAtIndex(2);
        }
    }
    // Outer 0 visits 0, removes 2, then visits 1: "00 01". The next inner snapshot holds only 0
    // and 1: "10 11". The outer walk, begun with three items, must skip 2 as well, or "20 21"
    // would follow.
    EXPECT_EQ(visits, "00 01 10 11 ");
}

using PhaseCalls = std::map<std::string, int>;

// A node that counts its own onEnter, onExit and cleanup calls, notes its
// destruction, and runs a hook once from one of those calls.
class HookNode : public Node {
public:
    // The caller gets no reference of its own: once the pool is drained, a parent is the node's
    // only owner. `calls` and `destroyed` must outlive the node, whose destructor still writes to
    // the flag.
    static HookNode* create(PhaseCalls& calls, bool& destroyed) {
        auto* node = new HookNode(calls, destroyed);
        node->autorelease();
        return node;
    }
    ~HookNode() override { _destroyed = true; }
    // The base call comes first here and in the two overrides below, so the hook runs when Node's
    // own handling of that phase is done.
    void onEnter() override {
        Node::onEnter();
        called("enter");
    }
    void onExit() override {
        Node::onExit();
        called("exit");
    }
    void cleanup() override {
        Node::cleanup();
        called("cleanup");
    }
    // The phase, "enter", "exit" or "cleanup", whose next call runs `hook`. With no hook set,
    // calls are only counted.
    std::string hookPhase;
    std::function<void()> hook;

private:
    HookNode(PhaseCalls& calls, bool& destroyed) : _calls(calls), _destroyed(destroyed) { _destroyed = false; }
    void called(const std::string& phase) {
        ++_calls[phase];
        // The hook is moved out before it runs, so a nested call of the same phase cannot run it
        // again, and the temporary keeps its captures alive until it returns.
        if (phase == hookPhase && hook) std::exchange(hook, nullptr)();
    }
    PhaseCalls& _calls;
    bool& _destroyed;
};

TEST_F(WalkRuleTest, AChildRemovingItsSiblingDuringTheParentsWalkLeavesNoDanglingChild) {
    // The sibling's only owner is the parent: the parent's walk must not reach freed memory.
    struct Case {
        std::string phase;
        int siblingCalls;  // the sibling's own calls of that phase, made by its removal
    };
    // On "enter" the sibling is removed before its turn and must never enter. On "exit" and
    // "cleanup" its removal makes the one call, and the parent's walk must not add a second.
    for (const Case& c : {Case{"enter", 0}, Case{"exit", 1}, Case{"cleanup", 1}}) {
        SCOPED_TRACE(c.phase);
        PhaseCalls removerCalls, siblingCalls;
        bool removerDestroyed = false, siblingDestroyed = false;
        // Declared after the counters and flags, so it is released before them. It also keeps the
        // parent alive once the scene has let go.
        RefPtr<Node> parent = Node::create();
        HookNode* remover = HookNode::create(removerCalls, removerDestroyed);
        HookNode* sibling = HookNode::create(siblingCalls, siblingDestroyed);
        parent->addChild(remover);
        parent->addChild(sibling);
        // For "exit" and "cleanup" the children must already be in the scene. For "enter" the
        // parent stays out, so that adding it below is what starts the walk.
        if (c.phase != "enter") scene->addChild(parent.get());
        remover->hookPhase = c.phase;
        remover->hook = [sibling] { sibling->removeFromParent(); };
        // Without this the pool would still own the sibling and hide a walk that touches it after
        // its removal.
        AutoreleasePool::current().drain();
        if (c.phase == "enter")
            scene->addChild(parent.get());
        else
            parent->removeFromParent();
        // The test has not drained the pool since the walk, so the walk itself must have dropped
        // the last reference.
        EXPECT_TRUE(siblingDestroyed);
        EXPECT_EQ(siblingCalls[c.phase], c.siblingCalls);
        EXPECT_EQ(removerCalls[c.phase], 1);
        EXPECT_EQ(parent->getChildrenCount(), 1u);
        parent->removeFromParent();  // before the counters go out of scope
    }
}

TEST_F(WalkRuleTest, AnUpdateRemovingALaterNodeSkipsItsUpdateAndReleasesItAfterTheTick) {
    CallLog log;
    bool laterDestroyed = false;
    Node* earlier = addNode();
    TrackedNode* later = TrackedNode::create(laterDestroyed);
    scene->addChild(later);
    AutoreleasePool::current().drain();
    // Starts true so that the check below fails unless the callback really ran and stored what it
    // saw.
    bool destroyedInTick = true;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Both updates have priority 0, so the one scheduled first runs first and can remove `later`
    // before its turn.
    scheduler->scheduleUpdate(earlier, 0, false, [&](float) {
        log.push_back("earlier");
        later->removeFromParent();
        destroyedInTick = laterDestroyed;
    });
    scheduler->scheduleUpdate(later, 0, false, [&log](float) { log.push_back("later"); });
    // Just one frame: this callback keeps a raw pointer to `later`, which is gone once the tick
    // ends.
    EXPECT_EQ(loggedFrames(1, log), "earlier");
    EXPECT_FALSE(destroyedInTick);
    EXPECT_TRUE(laterDestroyed);
}

TEST_F(WalkRuleTest, ATimerThatReschedulesItselfFinishesItsCallAndFiresTheNewCallbackNextTime) {
    setStep(0.25f);
    CallLog log;
    Node* node = addNode();
    // A long string keeps its text on the heap, so a callback destroyed while it runs would read
    // freed memory, which the sanitizers report.
    std::string oldName = "old callback with a name too long for any small-buffer storage";
    node->schedule("t", [&, oldName](float) {
        // The same key replaces the timer that is running at this moment.
        node->schedule("t", [&log](float elapsed) { log.push_back("new " + formatProgress(elapsed)); }, 0.5f);
        log.push_back(oldName.substr(0, 3));  // the running callback's captures are still intact
    }, 0);
    // With steps of 0.25, frame 1 runs the old callback, frame 2 brings the new timer to 0.25 of
    // its 0.5 and logs nothing, and frame 3 reaches 0.5 and fires.
    EXPECT_EQ(loggedFrames(3, log), "old |  | new 0.5");
}

TEST_F(WalkRuleTest, AnUpdateReplacedFromItsOwnCallRunsTheNewCallbackFromTheNextTick) {
    CallLog log;
    Node* node = addNode();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::string oldName = "old update with a name too long for any small-buffer storage";
    scheduler->scheduleUpdate(node, 0, false, [&, oldName](float) {
        scheduler->scheduleUpdate(node, 0, false, [&log](float) { log.push_back("new"); });
        log.push_back(oldName.substr(0, 3));
    });
    // The replacement is registered during the first tick but must not run in it.
    EXPECT_EQ(loggedFrames(2, log), "old | new");
}

// An action manager that shows its table.
class TableManager : public ActionManager {
public:
    using ActionManager::targetsInOrder;
};

// Joins the nodes' tags with single spaces; no nodes give an empty string.
std::string tags(const std::vector<Node*>& nodes) {
    std::string out;
    for (Node* node : nodes) out += (out.empty() ? "" : " ") + std::to_string(node->getTag());
    return out;
}

TEST_F(WalkRuleTest, TargetsKeepTheOrderOfTheirFirstActionUntilTheyHaveNoneLeft) {
    RefPtr<TableManager> manager(new TableManager());
    // The RefPtr holds its own reference, so the one that came with `new` is given back.
    manager->release();
    // Set before any action runs, so that the nodes' actions land in the table being checked.
    Director::getInstance()->setActionManager(manager.get());
    Node* nodes[3];
    for (int tag = 0; tag < 3; ++tag) {
        nodes[tag] = addNode();
        nodes[tag]->setTag(tag);
    }
    nodes[0]->runAction(DelayTime::create(0));  // done at its first step
    nodes[1]->runAction(DelayTime::create(10));
    nodes[2]->runAction(DelayTime::create(10));
    // A second action must not move node 1 from its place.
    nodes[1]->runAction(DelayTime::create(10));
    EXPECT_EQ(tags(manager->targetsInOrder()), "0 1 2");
    frames(1);
    EXPECT_EQ(tags(manager->targetsInOrder()), "1 2");
    nodes[0]->runAction(DelayTime::create(10));
    nodes[1]->stopAllActions();
    nodes[1]->runAction(DelayTime::create(10));
    // Node 0 lost its place when its delay ended, so it rejoined at the end: 1 2 0. Node 1 then
    // left and came back: 2 0 1.
    EXPECT_EQ(tags(manager->targetsInOrder()), "2 0 1");
}

TEST_F(WalkRuleTest, AnObserverRemovedDuringAPostIsNotCalledAndOneAddedHearsTheNextPost) {
    NotificationCenter& centre = NotificationCenter::shared();
    CallLog log;
    // Only the addresses matter, as four distinct observer identities; the values are never read.
    int a = 0, b = 0, c = 0, d = 0;
    centre.addObserver(&a, "walk rule", [&](Ref*) {
        log.push_back("a");
        centre.removeObserver(&b, "walk rule");
        centre.addObserver(&d, "walk rule", [&log](Ref*) { log.push_back("d"); });
    });
    centre.addObserver(&b, "walk rule", [&log](Ref*) { log.push_back("b"); });
    centre.addObserver(&c, "walk rule", [&](Ref*) {
        log.push_back("c");
        // Removing `a` also stops it from adding `d` again on the second post.
        centre.removeAllObservers(&a);
    });
    centre.postNotification("walk rule");
    EXPECT_EQ(log, (CallLog{"a", "c"}));
    log.clear();
    centre.postNotification("walk rule");
    EXPECT_EQ(log, (CallLog{"c", "d"}));
    // The shared centre outlives this test and the callbacks refer to its locals, so the two
    // observers still registered must go; `a` and `b` were removed during the first post.
    for (const void* observer : {&c, &d}) centre.removeAllObservers(observer);
}

}  // namespace
}  // namespace battle_test
