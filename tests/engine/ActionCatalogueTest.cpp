// What each action of the catalogue does to its node, and its clone and reverse.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

// The node's tweened properties, flattened for comparison.
std::vector<float> readProperties(const Node* node) {
    // The order of the values has to match NodeState::values(), since the tests compare the two
    // lists index by index. In a failure "property 4" is the rotation, 5 the opacity and 6 to 8
    // the colour.
    Color3B c = node->getColor();
    return {node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(), node->getRotation(),
            float(node->getOpacity()), float(c.r), float(c.g), float(c.b)};
}

struct NodeState {
    Vec2 position;
    float scaleX = 1, scaleY = 1, rotation = 0;
    // Held as a float to compare directly with the flattened list. applyTo() cuts it down to a
    // byte, so a start value has to be a whole number from 0 to 255 to come back unchanged.
    float opacity = 255;
    Color3B color = Color3B::white();

    void applyTo(Node* node) const {
        node->setPosition(position);
        node->setScale(scaleX, scaleY);
        node->setRotation(rotation);
        node->setOpacity(static_cast<uint8_t>(opacity));
        node->setColor(color);
    }
    std::vector<float> values() const {
        return {position.x, position.y, scaleX, scaleY, rotation, opacity, float(color.r), float(color.g),
                float(color.b)};
    }
};

// Starts from the default state and lets the caller change some of it, so a table row names just
// the properties that matter to it. The others are still compared, which catches an action that
// touches a property it should leave alone.
NodeState with(std::function<void(NodeState&)> change) {
    NodeState state;
    change(state);
    return state;
}

struct TweenCase {
    const char* name;
    NodeState start;
    // A function and not a finished action, so that each action is created right before it runs.
    // Frames drain the autorelease pool, and an action made along with the table could be released
    // while earlier rows are running.
    std::function<FiniteTimeAction*()> make;  // lasting 1 s
    NodeState half;
    NodeState end;
};

class ActionCatalogueTest : public ActionSceneTest {
protected:
    void SetUp() override {
        // The base class goes first, so that the step set below is applied to a scene that is
        // ready.
        ActionSceneTest::SetUp();
        // 0.25 and its sums are exact in binary, which lets the tests compare many results with
        // EXPECT_EQ instead of a tolerance.
        setStep(0.25f);  // progress 0, 0.25, 0.5, 0.75, 1 over five frames
    }
};

TEST_F(ActionCatalogueTest, IntervalActionsTweenTheirPropertyFromItsValueAtTheStart) {
    // Half-way values are worked out by hand. A single arc of height 50 peaks at the middle, so y
    // is 50. Turning from 350 to 10 goes 20 degrees forward, through 360 to 370, and isn't wrapped
    // back. Bytes are cut, not rounded: half of 255 is 127.5 and gives 127, and 255 to 128 passes
    // 191.5 and gives 191. TintBy limits each channel: 220 + 50 = 270 becomes 255, and 10 - 20
    // becomes 0.
    const TweenCase cases[] = {
        {"move to", with([](NodeState& s) { s.position = {20, 0}; }),
         [] { return MoveTo::create(1, Vec2(100, 40)); }, with([](NodeState& s) { s.position = {60, 20}; }),
         with([](NodeState& s) { s.position = {100, 40}; })},
        {"move by", with([](NodeState& s) { s.position = {20, 0}; }), [] { return MoveBy::create(1, Vec2(10, -4)); },
         with([](NodeState& s) { s.position = {25, -2}; }), with([](NodeState& s) { s.position = {30, -4}; })},
        {"jump to, one arc", with([](NodeState& s) { s.position = {0, 0}; }),
         [] { return JumpTo::create(1, Vec2(100, 0), 50, 1); }, with([](NodeState& s) { s.position = {50, 50}; }),
         with([](NodeState& s) { s.position = {100, 0}; })},
        {"jump by, two arcs", with([](NodeState& s) { s.position = {10, 10}; }),
         [] { return JumpBy::create(1, Vec2(40, 20), 30, 2); },
         with([](NodeState& s) { s.position = {30, 20}; }),  // between the arcs: no lift
         with([](NodeState& s) { s.position = {50, 30}; })},
        {"scale to, uniform", NodeState{}, [] { return ScaleTo::create(1, 2); },
         with([](NodeState& s) { s.scaleX = s.scaleY = 1.5f; }), with([](NodeState& s) { s.scaleX = s.scaleY = 2; })},
        {"scale to x and y", NodeState{}, [] { return ScaleTo::create(1, 3, 0.5f); },
         with([](NodeState& s) { s.scaleX = 2, s.scaleY = 0.75f; }),
         with([](NodeState& s) { s.scaleX = 3, s.scaleY = 0.5f; })},
        {"scale by", with([](NodeState& s) { s.scaleX = 1.5f, s.scaleY = 0.5f; }), [] { return ScaleBy::create(1, 2); },
         with([](NodeState& s) { s.scaleX = 2.25f, s.scaleY = 0.75f; }),
         with([](NodeState& s) { s.scaleX = 3, s.scaleY = 1; })},
        {"rotate to", NodeState{}, [] { return RotateTo::create(1, 90); },
         with([](NodeState& s) { s.rotation = 45; }), with([](NodeState& s) { s.rotation = 90; })},
        {"rotate to, the short way round", with([](NodeState& s) { s.rotation = 350; }),
         [] { return RotateTo::create(1, 10); }, with([](NodeState& s) { s.rotation = 360; }),
         with([](NodeState& s) { s.rotation = 370; })},
        {"rotate by", with([](NodeState& s) { s.rotation = 30; }), [] { return RotateBy::create(1, -270); },
         with([](NodeState& s) { s.rotation = -105; }), with([](NodeState& s) { s.rotation = -240; })},
        {"fade in starts from 0", with([](NodeState& s) { s.opacity = 100; }), [] { return FadeIn::create(1); },
         with([](NodeState& s) { s.opacity = 127; }), NodeState{}},
        {"fade out", NodeState{}, [] { return FadeOut::create(1); }, with([](NodeState& s) { s.opacity = 127; }),
         with([](NodeState& s) { s.opacity = 0; })},
        {"fade to", with([](NodeState& s) { s.opacity = 200; }), [] { return FadeTo::create(1, 50); },
         with([](NodeState& s) { s.opacity = 125; }), with([](NodeState& s) { s.opacity = 50; })},
        {"tint to", NodeState{}, [] { return TintTo::create(1, 0, 128, 255); },
         with([](NodeState& s) { s.color = {127, 191, 255}; }), with([](NodeState& s) { s.color = {0, 128, 255}; })},
        {"tint by stays within 0..255", with([](NodeState& s) { s.color = {200, 220, 10}; }),
         [] { return TintBy::create(1, -100, 50, -20); }, with([](NodeState& s) { s.color = {150, 245, 0}; }),
         with([](NodeState& s) { s.color = {100, 255, 0}; })},
        {"delay changes nothing", NodeState{}, [] { return DelayTime::create(1); }, NodeState{}, NodeState{}},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for every row, so nothing carries over from the previous action.
        Node* node = addNode();
        c.start.applyTo(node);
        node->runAction(c.make());
        // The first frame plays progress 0, so three frames reach 0.5 and not 0.75.
        frames(3);
        EXPECT_EQ(readProperties(node), c.half.values());
        frames(1);
        // At progress 0.75 the action must still be running. One that finished early could
        // otherwise pass the check of the end state.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(readProperties(node), c.end.values());
        // The action is removed in the same frame that reaches progress 1.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCatalogueTest, RelativeActionsReadTheirStartWhenTheSequenceReachesThem) {
    Node* node = addNode();
    // Each relative action has to build on what the one before it left behind. The scale goes 1 to
    // 2 to 6 and the rotation 0 to 30 to 60. Had the starts been read when the sequence began, the
    // second ScaleBy would end at 3 and the MoveBy at x = 0.
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50)),
                                     ScaleBy::create(0.25f, 2), ScaleBy::create(0.25f, 3),
                                     RotateBy::create(0.25f, 30), RotateBy::create(0.25f, 30)));
    // The parts last 0.5 + 0.5 + 4 × 0.25 = 2 s, which is eight steps after the first frame. Nine
    // frames finish it and the tenth is spare.
    frames(10);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getScaleX(), 6);
    EXPECT_EQ(node->getRotation(), 60);
}

TEST_F(ActionCatalogueTest, ShowHideAndPlaceSetTheirPropertyOnce) {
    Node* node = addNode();
    // Hide, Show and Place take no time. Hide acts in the first frame. The delay ends in the
    // second, and Show and Place must both follow in that same frame instead of waiting one frame
    // each.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.25f), Show::create(),
                                     Place::create(Vec2(3, 4))));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
}

TEST_F(ActionCatalogueTest, CallFunctionsReceiveTheirNodeAndKeepTheirDataAlive) {
    Node* node = addNode();
    bool dataDestroyed = false;
    // The tracked node sets the flag when it is destroyed. It is created autoreleased, and this
    // raw pointer doesn't keep it alive.
    Ref* data = TrackedNode::create(dataDestroyed);
    std::vector<std::string> calls;
    // The delay holds the calls back for one frame, so the test can look at the data after the
    // pool has been drained but before any callback has run.
    node->runAction(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back("none"); }),
        CallFuncN::create([&](Node* n) { calls.push_back(n == node ? "node" : "other"); }),
        CallFuncND::create([&](Node* n, Ref* d) { calls.push_back(n == node && d == data ? "node+data" : "wrong"); },
                           data)));
    frames(1);  // drains the pool: only the action keeps the data now
    EXPECT_FALSE(dataDestroyed);
    EXPECT_TRUE(calls.empty());
    frames(1);  // the calls, then the finished action lets go of the data
    // The order shows that the three calls run one after another, as listed, within a single
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "node", "node+data"}));
    EXPECT_TRUE(dataDestroyed);
}

struct RoundTripCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

// Each action is run and then its reverse, in one sequence, and the node has to end where it
// began. Composites and eased actions are included because their reverse has to be built from the
// reverses of what they hold.
TEST_F(ActionCatalogueTest, AnActionFollowedByItsReverseReturnsTheNode) {
    const RoundTripCase cases[] = {
        {"move by", [] { return MoveBy::create(0.5f, Vec2(30, -20)); }},
        {"jump by", [] { return JumpBy::create(0.5f, Vec2(30, 10), 40, 3); }},
        {"scale by", [] { return ScaleBy::create(0.5f, 2, 4); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 75); }},
        {"tint by", [] { return TintBy::create(0.5f, -100, -50, -25); }},
        {"fade out and in", [] { return FadeOut::create(0.5f); }},
        {"sequence", [] { return Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), ScaleBy::create(0.5f, 2)); }},
        {"spawn of unequal lengths",
         [] { return Spawn::create(MoveBy::create(0.75f, Vec2(0, 12)), RotateBy::create(0.25f, 90)); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(5, 5)), 3); }},
        {"eased", [] { return EaseInOut::create(RotateBy::create(0.5f, 40), 3); }},
        {"elastic", [] { return EaseElasticIn::create(MoveBy::create(0.5f, Vec2(8, 0))); }},
    };
    // The values differ from a new node's, so a reverse that merely resets to defaults is caught.
    // The colour leaves room for the tint: 200, 150, 100 goes down to 100, 100, 75 without
    // reaching 0, where the limit would lose the difference. Opacity stays at 255 because a fade
    // in ends there, whatever the value was before the fade out.
    const NodeState start = with([](NodeState& s) {
        s.position = {10, 20};
        s.scaleX = 0.5f;
        s.scaleY = 2;
        s.rotation = 15;
        s.color = {200, 150, 100};
    });
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        start.applyTo(node);
        FiniteTimeAction* action = c.make();
        // Taken before the action has run, so the reverse can't rely on a start value recorded
        // while playing.
        FiniteTimeAction* back = action->reverse();
        // An ASSERT, because the sequence below would be null if either part were.
        ASSERT_NE(back, nullptr);
        node->runAction(Sequence::create(action, back));
        // The longest rows last 0.75 s each way, 1.5 s in all, and need seven frames. Twelve cover
        // every row.
        frames(12);
        ASSERT_EQ(node->getNumberOfRunningActions(), 0u);
        std::vector<float> got = readProperties(node), want = start.values();
        // Compared with a tolerance, as easing curves and scaling by a factor and back can leave
        // small rounding errors.
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "property " << i;
    }
}

// Forwards, the rotation fills the first half of the move. Played backwards it has to fill the
// second half, so the shorter child must wait 0.5 s before it starts.
TEST_F(ActionCatalogueTest, TheReverseOfASpawnRunsItsShorterChildAtTheEnd) {
    Node* node = addNode();
    node->runAction(Spawn::create(MoveBy::create(1, Vec2(100, 0)), RotateBy::create(0.5f, 90))->reverse());
    frames(3);
    // Three frames are 0.5 s: the move is half done at -50 and the rotation is only now due to
    // begin.
    EXPECT_FLOAT_EQ(node->getPositionX(), -50);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    frames(2);
    EXPECT_FLOAT_EQ(node->getRotation(), -90);
}

// An absolute action knows its target but not where the node will start, so there is nothing to go
// back to and reverse() gives null. A composite passes this on, even if just one of its children
// has no reverse, so callers have to check the result.
TEST_F(ActionCatalogueTest, AbsoluteActionsHaveNoReverseAndNeitherDoesACompositeHoldingOne) {
    const std::function<FiniteTimeAction*()> makers[] = {
        [] { return MoveTo::create(1, Vec2()); },
        [] { return JumpTo::create(1, Vec2(), 1, 1); },
        [] { return ScaleTo::create(1, 2); },
        [] { return RotateTo::create(1, 2); },
        [] { return FadeTo::create(1, 2); },
        [] { return TintTo::create(1, 1, 2, 3); },
        [] { return Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2())); },
        [] { return Spawn::create(MoveTo::create(1, Vec2())); },
        [] { return Repeat::create(ScaleTo::create(1, 2), 2); },
        [] { return EaseIn::create(FadeTo::create(1, 0), 2); },
    };
    for (const auto& make : makers) EXPECT_EQ(make()->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
}

TEST_F(ActionCatalogueTest, AClonePlaysLikeTheOriginalWithoutSharingItsState) {
    // Nests easing, spawn and repeat, so that cloning has to go through every level. A child
    // shared between the two copies would be driven by both nodes at once.
    FiniteTimeAction* original = Sequence::create(
        EaseOut::create(MoveBy::create(0.5f, Vec2(40, 0)), 2),
        Spawn::create(FadeTo::create(0.5f, 100), Repeat::create(RotateBy::create(0.25f, 10), 2)),
        TintTo::create(0.25f, Color3B{1, 2, 3}));
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(original);
    // Puts the original 0.25 s into its first move before it is cloned. The clone must start from
    // the beginning, not from the progress or start values of the running original.
    frames(2);
    second->runAction(original->clone());
    // The sequence lasts 0.5 + 0.5 + 0.25 = 1.25 s, or six frames, so ten are enough for the later
    // node too.
    frames(10);
    EXPECT_EQ(readProperties(first), readProperties(second));
    // Checks the actual result as well, since two nodes that were both wrong in the same way would
    // pass the line above. The rotation is two repeats of 10 degrees.
    EXPECT_EQ(readProperties(first), with([](NodeState& s) {
                                         s.position = {40, 0};
                                         s.opacity = 100;
                                         s.rotation = 20;
                                         s.color = {1, 2, 3};
                                     }).values());
}

TEST_F(ActionCatalogueTest, CompositesOfNothingOrOfANullActionAreNull) {
    // Quiet because the refusals below are provoked on purpose. The setting outlasts the test, so
    // it is switched back at the end. The checks between are EXPECTs, which don't return early and
    // skip that.
    setWarningsQuiet(true);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // MoveTo has no reverse, so the second argument is null. The whole sequence is refused, rather
    // than shortened to the one valid action.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2())->reverse()), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    setWarningsQuiet(false);
}

class AnimateTest : public ActionCatalogueTest {
protected:
    void SetUp() override {
        ActionCatalogueTest::SetUp();
        Image strip;
        strip.width = 30;
        strip.height = 10;
        // Four bytes for each of the 30 × 10 pixels. The content doesn't matter, as the tests ask
        // which frame is displayed and not what it looks like.
        strip.pixels.assign(30 * 10 * 4, 255);
        texture = Texture2D::createWithImage(std::move(strip));
        // Three 10 × 10 cells side by side, starting at x = 0, 10 and 20.
        for (int i = 0; i < 3; ++i) frame[i] = SpriteFrame::create(texture.get(), Rect(10.0f * float(i), 0, 10, 10));
        // The sprite starts on frame 0, which the animation leaves out. That makes the original
        // frame distinct from both animated ones when a test checks for a restore.
        sprite = Sprite::createWithSpriteFrame(frame[0].get());
        scene->addChild(sprite);
    }
    // Frames 1 and 2 at 0.25 s each.
    Animate* animate(bool restore) {
        Animation* animation = Animation::createWithSpriteFrames({frame[1].get(), frame[2].get()}, 0.25f);
        animation->setRestoreOriginalFrame(restore);
        return Animate::create(animation);
    }

    // Counted references, so the texture and the frames outlive the draining of the pool between
    // frames.
    RefPtr<Texture2D> texture;
    RefPtr<SpriteFrame> frame[3];
    // A plain pointer: the scene keeps the sprite alive as its child.
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLastUnlessAskedToRestore) {
    Animate* action = animate(false);
    // Two frames of 0.25 s.
    EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
    sprite->runAction(action);
    // Progress 0 already shows the animation's first frame. The second follows at 0.25 s, and the
    // third step, at 0.5 s, ends the action without changing the picture.
    frames(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[1].get()));
    frames(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[2].get()));
    frames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[2].get()));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnStopWhenAsked) {
    sprite->runAction(animate(true));
    // Runs the action to its natural end, which has to restore the frame as stopping it does
    // below.
    frames(3);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[0].get()));

    Action* stoppedEarly = sprite->runAction(animate(true));
    // At 0.25 s of 0.5 s the action is still running and shows its second frame, so the restore
    // that follows can only come from stopAction.
    frames(2);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[2].get()));
    sprite->stopAction(stoppedEarly);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[0].get()));
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    // The same two frames in the opposite order, 2 and then 1. Frame 0 isn't part of the animation
    // and so not of its reverse.
    sprite->runAction(animate(false)->reverse());
    frames(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[2].get()));
    frames(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame[1].get()));
}

// A plain node has no frame to show or restore. The action must still run for its 0.5 s and be
// removed, even with the restore asked for, so that a sequence around it could go on.
TEST_F(AnimateTest, ANodeThatIsNotASpriteIsLeftAlone) {
    setWarningsQuiet(true);
    Node* node = addNode();
    node->runAction(animate(true));
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    setWarningsQuiet(false);
}

}  // namespace
}  // namespace battle_test
