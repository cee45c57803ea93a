// The timing contract of actions: the interval step rule, how sequences,
// spawns and repeats hand time to their children, zero-duration actions,
// easing curves, and when instant actions act.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Actions.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

// Pins down when actions start, step and end, and how much time composites and easings pass to the
// actions inside them. Most tests set a fixed step, run an action on a fresh node and compare
// progress, log text or node state frame by frame. The first step of an action with a positive
// duration adds no time, so it reports progress 0 and a run needs one frame more than its duration
// divided by the step. Probes write to a log owned by the test, which must outlive their run.
class ActionTimingTest : public ActionSceneTest {};

// One run of a single interval action. The number of progress entries is also the number of frames
// the action must take, so the table checks values and length together.
struct StepCase {
    float duration;
    float dt;
    std::vector<float> progress;  // one per frame; the action is done after the last
};

TEST_F(ActionTimingTest, IntervalStepGivesClampedElapsedOverDurationAndEndsWhenElapsedReachesIt) {
    // In the second case elapsed time goes 0, 0.2, 0.4, 0.6 over a duration of 0.5, giving 0, 0.4,
    // 0.8 and 1.2, and the last value is clamped to 1. Zero and negative durations skip progress 0
    // and finish at once.
    const StepCase cases[] = {
        {1.0f, 0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
        {0.5f, 0.2f, {0, 0.4f, 0.8f, 1}},  // the last step overshoots and is clamped
        {0.1f, 0.25f, {0, 1}},
        {0.0f, 0.25f, {1}},  // zero duration: update(1) on the first step
        {-1.0f, 0.25f, {1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", dt " << c.dt);
        setStep(c.dt);
        CallLog log;
        Node* node = addNode();
        RefPtr<ProbeInterval> probe = ProbeInterval::create(c.duration, "P", log);  // outlives the action run
        node->runAction(probe.get());
        for (size_t frame = 0; frame < c.progress.size(); ++frame) {
            // Checked before every frame, so an action that ends too early fails here, while the
            // check after the loop catches one that ends too late.
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "before frame " << frame + 1;
            frames(1);
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Compared exactly, without a tolerance, so a change in how progress is computed can show
        // up here even when the difference is tiny.
        EXPECT_EQ(probe->progress(), c.progress);
        EXPECT_EQ(log.back(), "P stop");
    }
}

TEST_F(ActionTimingTest, ElapsedTimeAccumulatesInSinglePrecisionAtTheGameFrameStep) {
    // Thirty steps of 1/60 s add up to just over 0.5 s, sixty to just under 1 s.
    const struct {
        // The frame count is one frame for progress 0 plus the steps needed: 0.1 s takes 6 steps
        // and so 7 frames, 0.5 s takes 30 and so 31. For 1 s the sum of sixty steps falls short,
        // so a 61st step is needed, which makes 62.
        float duration;
        int frames;
    } cases[] = {{0.1f, 7}, {0.25f, 16}, {0.5f, 31}, {1.0f, 62}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration);
        Node* node = addNode();
        node->runAction(DelayTime::create(c.duration));
        frames(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// The action is built by a function rather than stored, because its probes need a reference to the
// log, which is created anew for each case.
struct LogCase {
    const char* name;
    float dt;
    std::function<FiniteTimeAction*(CallLog&)> make;
    int frames;
    const char* expected;
};

TEST_F(ActionTimingTest, CompositesHandEachChildItsShareOfTheTime) {
    const LogCase cases[] = {
        {"sequence of halves", 0.25f,
         [](CallLog& log) {
             // The split lies at 0.5. In the frame that reaches it A gets its final 1 and stops,
             // and B starts and gets 0 in that same frame, so no frame is lost between the
             // children.
             return Sequence::create(ProbeInterval::create(0.5f, "A", log), ProbeInterval::create(0.5f, "B", log));
         },
         5, "A start, A 0 | A 0.5 | A 1, A stop, B start, B 0 | B 0.5 | B 1, B stop"},
        {"uneven split", 0.25f,
         [](CallLog& log) {
             // The split follows the durations and lies at 0.25. At 0.5 of the whole, B has had
             // 0.25 of its 0.75 s, hence 0.3333.
             return Sequence::create(ProbeInterval::create(0.25f, "A", log), ProbeInterval::create(0.75f, "B", log));
         },
         5, "A start, A 0 | A 1, A stop, B start, B 0 | B 0.3333 | B 0.6667 | B 1, B stop"},
        {"one big step passes whole children", 1.0f,
         [](CallLog& log) {
             // The second frame jumps from 0 to the end of the 0.3 s. B and C get a single update
             // with 1 and no 0, yet all children start, finish and stop in order, so end states
             // build on each other as they would with small steps.
             return Sequence::create(ProbeInterval::create(0.1f, "A", log), ProbeInterval::create(0.1f, "B", log),
                                     ProbeInstant::create("I", log), ProbeInterval::create(0.1f, "C", log));
         },
         2, "A start, A 0 | A 1, A stop, B start, B 1, B stop, I start, I run, I stop, C start, C 1, C stop"},
        {"instant between intervals runs once at the split", 0.25f,
         [](CallLog& log) {
             // The instant has no length, so it shares the split with the end of A and the start
             // of B. It must run between them, and just once.
             return Sequence::create(ProbeInterval::create(0.5f, "A", log), ProbeInstant::create("I", log),
                                     ProbeInterval::create(0.5f, "B", log));
         },
         5, "A start, A 0 | A 0.5 | A 1, A stop, I start, I run, I stop, B start, B 0 | B 0.5 | B 1, B stop"},
        {"instant first and last", 0.5f,
         [](CallLog& log) {
             // At progress 0 the leading instant runs before A gets its first update. The trailing
             // one runs in the frame in which A ends, not a frame later.
             return Sequence::create(ProbeInstant::create("I", log), ProbeInterval::create(1.0f, "A", log),
                                     ProbeInstant::create("J", log));
         },
         3, "I start, I run, I stop, A start, A 0 | A 0.5 | A 1, A stop, J start, J run, J stop"},
        {"nested pairs", 0.25f,
         [](CallLog& log) {
             // The inner pair takes the first half of the outer sequence, so outer progress 0.25
             // is inner progress 0.5. That is where A ends and B starts.
             auto* inner =
                 Sequence::create(ProbeInterval::create(0.25f, "A", log), ProbeInterval::create(0.25f, "B", log));
             return Sequence::create(inner, ProbeInterval::create(0.5f, "C", log));
         },
         5, "A start, A 0 | A 1, A stop, B start, B 0 | B 1, B stop, C start, C 0 | C 0.5 | C 1, C stop"},
        {"spawn pads the shorter child", 0.25f,
         [](CallLog& log) {
             // All children start before any of them is updated. B gets progress by its own 0.5 s
             // and stops when that time is up, without waiting for A, and the instant runs in the
             // first frame.
             return Spawn::create(ProbeInterval::create(1.0f, "A", log), ProbeInterval::create(0.5f, "B", log),
                                  ProbeInstant::create("I", log));
         },
         5,
         "A start, B start, I start, A 0, B 0, I run, I stop | A 0.25, B 0.5 | A 0.5, B 1, B stop | A 0.75 | "
         "A 1, A stop"},
        {"repeat restarts the child after each run", 0.25f,
         [](CallLog& log) { return Repeat::create(ProbeInterval::create(0.5f, "A", log), 2); },
         5, "A start, A 0 | A 0.5 | A 1, A stop, A start, A 0 | A 0.5 | A 1, A stop"},
        {"repeat in one big step", 1.0f,
         [](CallLog& log) {
             // Both runs of 0.1 s fit into the second frame. The second run starts the inner
             // sequence afresh, so A logs a new start and goes straight to 1.
             return Repeat::create(Sequence::create(ProbeInterval::create(0.1f, "A", log), ProbeInstant::create("I", log)),
                                   2);
         },
         2, "A start, A 0 | A 1, A stop, I start, I run, I stop, A start, A 1, A stop, I start, I run, I stop"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        setStep(c.dt);
        CallLog log;
        Node* node = addNode();
        node->runAction(c.make(log));
        EXPECT_EQ(loggedFrames(c.frames, log), c.expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // One more frame must log nothing, so a finished action is not updated or stopped again.
        EXPECT_EQ(loggedFrames(1, log), "");
    }
}

TEST_F(ActionTimingTest, ZeroDurationActionsFinishOnTheirFirstStep) {
    int calls = 0;
    auto count = [&calls] { ++calls; };
    Node* mover = addNode();
    mover->runAction(MoveTo::create(0, Vec2(40, 50)));
    Node* sequence = addNode();
    // All parts have zero length, so the total is zero too and there is no duration to divide by.
    // The call in the middle must still happen once.
    sequence->runAction(Sequence::create(DelayTime::create(0), CallFunc::create(count), DelayTime::create(0)));
    Node* repeated = addNode();
    repeated->runAction(Repeat::create(CallFunc::create(count), 3));
    Node* spawned = addNode();
    spawned->runAction(Spawn::create(CallFunc::create(count), FadeTo::create(0, 10)));

    frames(1);
    EXPECT_EQ(mover->getPosition(), Vec2(40, 50));
    EXPECT_EQ(spawned->getOpacity(), 10);
    // One call from the sequence, three from the repeat and one from the spawn, all within a
    // single frame.
    EXPECT_EQ(calls, 5);
    for (Node* node : {mover, sequence, repeated, spawned}) EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTimingTest, RepeatForeverOfAZeroDurationActionRunsOncePerFrame) {
    int calls = 0;
    Node* node = addNode();
    // A run of zero length uses up no time, so looping until the frame's time is spent would never
    // end. The rule is one run per frame.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; }))));
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, RepeatForeverCarriesTheLeftoverTimeIntoTheNextRun) {
    // 20 points per second in runs of 0.5 s; 0.3 s frames end runs part-way.
    setStep(0.3f);
    Node* node = addNode();
    // Frame 3 reaches 0.6 s: the first run ends at 10 points and the remaining 0.1 s moves the
    // next one by 2, giving 12. Dropping the leftover would give 10 there and fall further behind
    // with each run.
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(10, 0))));
    for (int frame = 0; frame < 8; ++frame) {
        frames(1);
        EXPECT_NEAR(node->getPositionX(), 6.0f * float(frame), 1e-3f) << "frame " << frame + 1;
    }
}

TEST_F(ActionTimingTest, RepeatRunsEachRunToItsEnd) {
    setStep(0.25f);
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), 3));
    // Three runs of 0.5 s at 0.25 s per step take 6 steps plus the first frame. The values 10 and
    // 20 are where one run ends and the next takes that position as its start, so a run cut short
    // would show as a lasting offset.
    const float expected[] = {0, 5, 10, 15, 20, 25, 30};
    for (float x : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(node->getPositionX(), x);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The function wraps the probe in the easing under test, and the probe then records the eased
// values it receives as its progress.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::vector<float> expected;  // at progress 0, 0.25, 0.5, 0.75, 1
};

TEST_F(ActionTimingTest, EasingReshapesTheProgressOfAnyIntervalAction) {
    // Ease in raises progress to the rate: 0.25 squared is 0.0625. Ease out uses the inverse
    // power, so 0.25 becomes 0.5. Ease in-out does half the curve on each side: 0.25 doubles to
    // 0.5, squared is 0.25, halved is 0.125. The elastic curves leave the range 0 to 1, and the
    // inner action must receive such values unclamped.
    const EaseCase cases[] = {
        {"ease in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {"ease in 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
        {"ease out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); },
         {0, 0.5f, 0.7071068f, 0.8660254f, 1}},
        {"ease in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
        {"ease in-out 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); },
         {0, 0.0625f, 0.5f, 0.9375f, 1}},
        {"elastic in, default period", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         {0, -0.005524f, -0.015625f, 0.088388f, 1}},
        {"elastic in 0.3", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); },
         {0, -0.005524f, -0.015625f, 0.088388f, 1}},
        {"elastic out, default period", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         {0, 0.911612f, 1.015625f, 1.005524f, 1}},
        {"elastic out 1", [](ActionInterval* a) { return EaseElasticOut::create(a, 1); },
         {0, 1, 1.03125f, 1, 1}},
    };
    setStep(0.25f);
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        RefPtr<ProbeInterval> probe = ProbeInterval::create(1, "P", log);
        addNode()->runAction(c.wrap(probe.get()));
        frames(5);
        // An assertion, because the loop below indexes both vectors by the same counter.
        ASSERT_EQ(probe->progress().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(probe->progress()[i], c.expected[i], 1e-5f);
        EXPECT_EQ(log.back(), "P stop");
    }
}

TEST_F(ActionTimingTest, EasingAWholeSequenceKeepsItsInstantStepsToOneRun) {
    // The elastic curve crosses the split at 0.9 three times and stays above 1
    // for several frames; each call still happens once.
    setStep(1.0f / 60);
    int calls = 0;
    auto count = [&calls] { ++calls; };
    Node* node = addNode();
    // The eased progress may step back over a call that has already run, and forward over it
    // again. The sequence has to remember which children are done.
    node->runAction(EaseElasticOut::create(Sequence::create(MoveBy::create(0.9f, Vec2(100, 0)), CallFunc::create(count),
                                                            MoveBy::create(0.1f, Vec2(0, 100)),
                                                            CallFunc::create(count))));
    // The total is about 1 s, which takes 62 frames at this step. The extra frames would reveal a
    // call made after the end.
    frames(70);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The overshoot must leave no trace: both moves end exactly on their targets, whatever the
    // curve did on the way.
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3f);
}

TEST_F(ActionTimingTest, InstantActionsActAtTheNextUpdateNeverInsideRunAction) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Place::create(Vec2(7, 8)));
    node->runAction(Hide::create());
    node->runAction(CallFunc::create([&calls] { ++calls; }));
    // Nothing has changed yet: runAction only starts the actions, and their effects wait for the
    // next frame. All three then act and finish in that one frame.
    EXPECT_EQ(node->getPosition(), Vec2());
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionsRunDuringAnActionUpdateTakeTheirFirstStepAtTheNextUpdate) {
    Node* first = addNode();
    Node* later = addNode();
    // The long delay gives `later` its place in the order before the test frame begins.
    later->runAction(DelayTime::create(10));  // `later` comes after `first` in the manager's order
    // The manager is still to visit `later` in this frame and is in the middle of `first`. An
    // action added to either must not be stepped in the current pass, so the order of nodes has no
    // influence on when it acts.
    first->runAction(CallFunc::create([first, later] {
        later->runAction(Place::create(Vec2(1, 1)));
        first->runAction(Place::create(Vec2(2, 2)));
    }));
    frames(1);
    EXPECT_EQ(later->getPosition(), Vec2());
    EXPECT_EQ(first->getPosition(), Vec2());
    frames(1);
    EXPECT_EQ(later->getPosition(), Vec2(1, 1));
    EXPECT_EQ(first->getPosition(), Vec2(2, 2));
}

TEST_F(ActionTimingTest, BlinkShowsTheTargetInTheSecondHalfOfEachSliceAndRestoresItOnStop) {
    setStep(0.125f);
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));
    // Progress 0, 0.125, ... 1; visible when fmod(t, 0.5) > 0.25; the last frame stops it.
    const bool expected[] = {false, false, false, true, false, false, false, true, true};
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        frames(1);
        EXPECT_EQ(node->isVisible(), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, BlinkStoppedEarlyOrInsideASequenceRestoresTheVisibilityItStartedWith) {
    setStep(0.125f);
    Node* hidden = addNode();
    hidden->setVisible(false);
    Action* blink = hidden->runAction(Blink::create(1, 2));
    // The fourth frame has progress 0.375, in the visible part of the first slice. The node is
    // thus in the opposite of its starting state when the action is stopped.
    frames(4);
    EXPECT_TRUE(hidden->isVisible());
    hidden->stopAction(blink);
    EXPECT_FALSE(hidden->isVisible());

    Node* shown = addNode();
    bool visibleAfterBlink = false;
    // The call sees the node between the end of the blink and the end of the sequence, so
    // restoring must happen when the child stops, not when the whole sequence does.
    shown->runAction(Sequence::create(Blink::create(0.25f, 1), CallFuncN::create([&](Node* n) {
                                          visibleAfterBlink = n->isVisible();
                                      })));
    frames(3);  // progress 0 and 0.5 (hidden), then 1: the blink stops before the call
    EXPECT_TRUE(visibleAfterBlink);

    Node* forever = addNode();
    forever->runAction(RepeatForever::create(Blink::create(0.25f, 1)));
    // The third frame ends the first run and begins another. The node's own visibility has to
    // survive that restart, or the stop would restore a hidden state set by the blink.
    frames(3);
    forever->stopAllActions();
    EXPECT_TRUE(forever->isVisible());
}

}  // namespace
}  // namespace battle_test
