// The character cut-in, frame by frame: the pictures climb the screen one
// after another, the caption slides along its rising line, and the end
// comes 1.7 s after the start however many pictures there are.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "DialogFixture.h"

namespace quest_test {
namespace {

// The order of the first picture. Each further picture lies one lower, so three use 450, 449 and
// 448, and the caption at 451 is above them all.
constexpr int kPictureZ = 450;
constexpr int kCaptionZ = 451;
// 1.7 s at 60 frames a second.
constexpr int kCutInFrames = 102;

std::vector<engine::Sprite*> spritesAt(const QuestBattle& battle, int z) {
    // Children of other types at the same order are skipped, but an unrelated sprite there would
    // be counted too.
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : battle.getChildren())
        if (child->getZOrder() == z)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    return found;
}

// `startAndPlay` brings a battle to the tap phase and starts the cut-in, and `play` then advances
// it while counting frames. The cut-in's end callback copies that count into `endedAfter`. Frames
// must be run through `play`, or the two numbers no longer measure the cut-in.
class CutInTest : public DialogTest {
protected:
    QuestBattle& startAndPlay(const std::vector<std::string>& pictures, bool counter) {
        addOneStageBattle();
        QuestBattle& battle = startBattle();
        runToTapPhase(battle);
        // The callback runs inside a frame, before `played` is raised for it, so an end on frame
        // 102 is recorded as 101. The tolerance of 2 in the tests covers this.
        battle.setCutIn(pictures, counter, [this] { endedAfter = played; });
        return battle;
    }
    // Runs frames and counts them from the start of the cut-in.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            ++played;
        }
    }

    int played = 0;
    // Stays -1 if the end never comes, which the checks against 102 then reject.
    int endedAfter = -1;
};

TEST_F(CutInTest, OnePictureClimbsInLingersAndLeavesWhileTheSkillCaptionSlidesAlong) {
    QuestBattle& battle = startAndPlay({"00000101.png"}, false);
    std::vector<engine::Sprite*> pictures = spritesAt(battle, kPictureZ);
    ASSERT_EQ(pictures.size(), 1u);
    engine::Sprite* picture = pictures[0];
    // The anchor is the middle of the top edge, so only the lowest 96 of the screen is covered at
    // the start.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 96));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_TRUE(showsPicture(picture, "white1x1.png")) << "no downloaded cut-in picture";
    EXPECT_FLOAT_EQ(picture->getScaleX(), 640);

    std::vector<engine::Sprite*> captions = spritesAt(battle, kCaptionZ);
    ASSERT_EQ(captions.size(), 1u);
    engine::Sprite* caption = captions[0];
    EXPECT_TRUE(showsPicture(caption, "skillmoji.png"));
    const float width = caption->getContentSize().width;
    // Centred half its width left of the edge, the caption starts just outside the screen.
    EXPECT_EQ(caption->getPosition(), engine::Vec2(-width / 2, 384));
    EXPECT_FLOAT_EQ(caption->getRotation(), -15);

    // 15 degrees are pi / 12. The caption moves along this slope, so a distance d changes x by d *
    // cos15 and y by d * sin15.
    const float cos15 = std::cos(std::numbers::pi_v<float> / 12), sin15 = std::sin(std::numbers::pi_v<float> / 12);
    // 16 frames are 0.267 s, just past the fast entry: the picture has climbed 960 and the caption
    // has slid by its own width.
    play(16);  // 0.25 s in
    EXPECT_NEAR(picture->getPositionY(), 96 + 960, 0.5);
    EXPECT_NEAR(caption->getPositionX(), -width / 2 + width * cos15, 0.5);
    EXPECT_NEAR(caption->getPositionY(), 384 + width * sin15, 0.5);
    // 88 frames in all, or 1.467 s. During the slow part the picture climbs only 96 more and the
    // caption slides only 64.
    play(72);  // 1.45 s in
    EXPECT_NEAR(picture->getPositionY(), 96 + 960 + 96, 0.5);
    EXPECT_NEAR(caption->getPositionX(), -width / 2 + (width + 64) * cos15, 0.5);

    // Plays up to frame 106, a few beyond the expected end, so that the callback has run and the
    // sprites are gone.
    play(kCutInFrames + 4 - played);
    EXPECT_NEAR(endedAfter, kCutInFrames, 2);
    EXPECT_TRUE(spritesAt(battle, kPictureZ).empty());
    EXPECT_TRUE(spritesAt(battle, kCaptionZ).empty());
}

TEST_F(CutInTest, ThreePicturesCrossOneAfterAnotherAndTheEndStillComesAfterOnePointSevenSeconds) {
    QuestBattle& battle = startAndPlay({"00000101.png", "00000102.png", "00000103.png"}, false);
    std::vector<engine::Sprite*> pictures = spritesAt(battle, kPictureZ);
    ASSERT_EQ(pictures.size(), 1u);
    std::vector<engine::Sprite*> all = {pictures[0], spritesAt(battle, kPictureZ - 1).at(0),
                                        spritesAt(battle, kPictureZ - 2).at(0)};
    // The pictures queue 1920 apart, with their top edges at 96, -1824 and -3744.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i]->getPositionY(), 96 - 1920 * i);

    // One pass (1.7 / 3 s) later every picture has climbed 1920: the second stands where the first began.
    play(35);
    // After 35 frames, 0.583 s, the first stands at 2016, the second at 96 and the third at -1824.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(all[i]->getPositionY(), 96 - 1920 * (i - 1), 1) << i;
    // A third of the way through the second pass the second picture has entered and lingers.
    play(6);
    // The wide tolerance allows for the slow climb while the picture lingers.
    EXPECT_NEAR(all[1]->getPositionY(), 96 + 960, 40);

    play(kCutInFrames + 4 - played);
    EXPECT_NEAR(endedAfter, kCutInFrames, 2);
    EXPECT_TRUE(spritesAt(battle, kPictureZ).empty());
}

struct CaptionCase {
    float counter;
    const char* picture;
};

class CounterCaptionTest : public CutInTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CounterCaptionTest, TheCounterCaptionFollowsTheMultiplier) {
    addOneStageBattle();
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    // Set before `setCutIn`, as the caption is checked right after that call without a frame in
    // between.
    battle.skillStore.counterRate[0] = GetParam().counter;
    // `true` asks for the counter caption. The test ends before the cut-in does, so no callback is
    // needed.
    battle.setCutIn({"00000101.png"}, true, nullptr);
    std::vector<engine::Sprite*> captions = spritesAt(battle, kCaptionZ);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_TRUE(showsPicture(captions[0], GetParam().picture)) << GetParam().counter;
    EXPECT_EQ(captions[0]->getPositionY(), 576) << "higher than the skill caption";
}

INSTANTIATE_TEST_SUITE_P(Multipliers, CounterCaptionTest,
                         ::testing::Values(CaptionCase{0, "counter15.png"}, CaptionCase{1.7f, "counter.png"},
                                           CaptionCase{2, "counter2.png"}, CaptionCase{2.5f, "counter25.png"},
                                           CaptionCase{3, "counter3.png"}, CaptionCase{3.5f, "counter.png"}));

}  // namespace
}  // namespace quest_test
