// The order of one scheduler tick and the rules of its timers: actions first,
// then per-frame updates by priority, then interval timers in scheduling order.
#include <gtest/gtest.h>

#include <climits>

#include "engine/actions/Actions.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

// A node whose per-frame update writes its name into a log.
class UpdateRecorder : public Node {
public:
    // The log is held by reference and must outlive the last tick that updates the node. The node
    // is autoreleased, so a caller that wants to keep it adds it to a scene.
    static UpdateRecorder* create(std::string name, CallLog& log) {
        auto* node = new UpdateRecorder(std::move(name), log);
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        (void)dt;
        _log.push_back(_name);
    }

private:
    UpdateRecorder(std::string name, CallLog& log) : _name(std::move(name)), _log(log) {}
    std::string _name;
    CallLog& _log;
};

class SchedulerOrderTest : public ActionSceneTest {
protected:
    UpdateRecorder* addRecorder(const std::string& name, CallLog& log) {
        UpdateRecorder* node = UpdateRecorder::create(name, log);
        scene->addChild(node);
        return node;
    }
    // A timer callback that logs `name` and the elapsed time it was given.
    static Scheduler::Callback logElapsed(const std::string& name, CallLog& log) {
        // The name is copied into the callback but the log is not, so the log must outlive the
        // timer.
        return [name, &log](float elapsed) { log.push_back(name + " " + formatProgress(elapsed)); };
    }
};

TEST_F(SchedulerOrderTest, ActionsStepFirstThenUpdatesByPriorityThenTimersInSchedulingOrder) {
    CallLog log;
    UpdateRecorder* late = addRecorder("update +5", log);
    UpdateRecorder* zeroFirst = addRecorder("update 0 first", log);
    UpdateRecorder* early = addRecorder("update -1000", log);
    UpdateRecorder* zeroSecond = addRecorder("update 0 second", log);
    // Scheduled out of priority order on purpose; the timers and the action on nodes of their own.
    late->scheduleUpdate(5);
    zeroFirst->scheduleUpdate(0);
    // Lower priorities run earlier. INT_MIN + 1 is next to the lowest value an int can hold;
    // "-1000" is only the label in the log.
    early->scheduleUpdate(INT_MIN + 1);
    zeroSecond->scheduleUpdate();
    Node* timers = addNode();
    Node* otherTimers = addNode();
    // The timers are spread over two nodes as b, a, c, so the expected order can come only from
    // the scheduling order, not from the nodes' creation or the keys.
    otherTimers->schedule("b", [&log](float) { log.push_back("timer b"); });
    timers->schedule("a", [&log](float) { log.push_back("timer a"); });
    otherTimers->schedule("c", [&log](float) { log.push_back("timer c"); });
    addNode()->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&log] { log.push_back("action"); }))));

    EXPECT_EQ(loggedFrames(2, log),
              "action, update -1000, update 0 first, update 0 second, update +5, timer b, timer a, timer c | "
              "action, update -1000, update 0 first, update 0 second, update +5, timer b, timer a, timer c");
}

TEST_F(SchedulerOrderTest, WorkScheduledDuringATickFirstRunsAtTheNextTick) {
    CallLog log;
    Node* node = addNode();
    Node* other = addNode();
    // With a delay of 0 this fires in the first tick and logs nothing, so the first entry is
    // empty. If the new timer or action joined the running tick, a name would show up there.
    node->scheduleOnce("schedule others", [&](float) {
        other->schedule("timer", [&log](float) { log.push_back("timer"); });
        other->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&log] { log.push_back("action"); }))));
    }, 0);
    EXPECT_EQ(loggedFrames(3, log), " | action, timer | action, timer");
}

struct TimerCase {
    const char* name;
    float dt;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    const char* expected;  // per frame: the elapsed time each firing was given
};

TEST_F(SchedulerOrderTest, IntervalTimersGiveTheirCallbackTheElapsedTime) {
    // The elapsed time restarts from zero at a firing and does not carry the excess: steps of 0.25
    // pass 0.6 at 0.75, and the next firing is again three frames later; carrying 0.15 over would
    // fire after two. A delay takes the place of the first interval, hence 0.75 and then 0.25.
    const TimerCase cases[] = {
        {"interval between frames", 0.25f, 0.6f, Scheduler::kRepeatForever, 0, 7,
         " |  | t 0.75 |  |  | t 0.75 | "},
        {"interval of whole frames at 1/60 s", kStep, 0.1f, Scheduler::kRepeatForever, 0, 12,
         " |  |  |  |  | t 0.1 |  |  |  |  |  | t 0.1"},
        {"interval 0 fires every frame", 0.25f, 0, Scheduler::kRepeatForever, 0, 3, "t 0.25 | t 0.25 | t 0.25"},
        {"two repeats after the first firing", 0.25f, 0.25f, 2, 0, 5, "t 0.25 | t 0.25 | t 0.25 |  | "},
        {"a delay before the first firing", 0.25f, 0.25f, Scheduler::kRepeatForever, 0.75f, 5,
         " |  | t 0.75 | t 0.25 | t 0.25"},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        setStep(c.dt);
        CallLog log;
        Node* node = addNode();
        node->schedule("t", logElapsed("t", log), c.interval, c.repeat, c.delay);
        EXPECT_EQ(loggedFrames(c.frames, log), c.expected);
        // The callback refers to this round's log, which ends with the loop body, so its timer has
        // to go with the node first.
        node->removeFromParent();
    }
}

TEST_F(SchedulerOrderTest, ScheduleOnceFiresOneTimeAfterItsDelay) {
    setStep(0.25f);
    CallLog log;
    Node* node = addNode();
    node->scheduleOnce("once", logElapsed("once", log), 0.5f);
    EXPECT_TRUE(node->isScheduled("once"));
    EXPECT_EQ(loggedFrames(4, log), " | once 0.5 |  | ");
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerOrderTest, SchedulingAKeyAgainUpdatesItsIntervalAndCallback) {
    setStep(0.25f);
    CallLog log;
    Node* node = addNode();
    node->schedule("t", logElapsed("old", log), 1.0f);
    frames(1);
    // The same key keeps one timer and the 0.25 s it has already counted, so the next frame fires
    // the new callback with 0.5.
    node->schedule("t", logElapsed("new", log), 0.25f);
    EXPECT_EQ(loggedFrames(3, log), "new 0.5 | new 0.25 | new 0.25");
}

TEST_F(SchedulerOrderTest, APausedTargetStopsItsUpdatesTimersAndActionsUntilResumed) {
    setStep(0.25f);
    CallLog log;
    UpdateRecorder* node = addRecorder("update", log);
    node->scheduleUpdate();
    node->schedule("t", logElapsed("t", log), 0.5f);
    node->runAction(MoveBy::create(1, Vec2(4, 0)));
    EXPECT_EQ(loggedFrames(1, log), "update");
    node->pauseSchedulerAndActions();
    EXPECT_EQ(loggedFrames(3, log), " |  | ");
    EXPECT_EQ(node->getPositionX(), 0);
    node->resumeSchedulerAndActions();
    // The 0.25 s counted before the pause is kept and the paused frames add nothing, so the timer
    // reaches 0.5 in the first frame after resuming.
    EXPECT_EQ(loggedFrames(2, log), "update, t 0.5 | update");
    // An action's first step is at progress zero, so three running frames of 0.25 s move the node
    // 2 of its 4 units.
    EXPECT_EQ(node->getPositionX(), 2);
}

TEST_F(SchedulerOrderTest, ANodeMayRemoveItselfOrOthersFromItsOwnCallbacks) {
    CallLog log;
    bool firstDestroyed = false, secondDestroyed = false;
    TrackedNode* first = TrackedNode::create(firstDestroyed);
    TrackedNode* second = TrackedNode::create(secondDestroyed);
    scene->addChild(first);
    scene->addChild(second);
    first->schedule("remove both", [&](float) {
        log.push_back("first");
        // The timer of this node is due in the same tick, right after the running one; the removal
        // must stop it before it fires.
        second->removeFromParent();
        first->removeFromParent();
    });
    second->schedule("never", [&log](float) { log.push_back("second"); });
    EXPECT_EQ(loggedFrames(2, log), "first | ");
    EXPECT_TRUE(firstDestroyed);
    EXPECT_TRUE(secondDestroyed);
}

}  // namespace
}  // namespace battle_test
