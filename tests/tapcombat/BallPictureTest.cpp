// The picture a ball wears: the host's download first, the bundled picture
// of its role when the download is missing, the spent look, and every
// bundled name the fallbacks can choose present in the asset pack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "tapcombat/BallSprite.h"

namespace tapcombat_test {
namespace {

// Gives null when the asset pack has no such picture, which the checks below rely on.
engine::Texture2D* bundled(const std::string& name) { return engine::TextureCache::shared().addImage(name); }

// Whether the ball wears the bundled picture of this name.
::testing::AssertionResult wears(const BallSprite& ball, const std::string& name) {
    engine::Texture2D* expected = bundled(name);
    // Tested before the comparison, because a missing picture and a ball without a texture would
    // both be null and would count as a match.
    if (!expected) return ::testing::AssertionFailure() << name << " is not in the asset pack";
    if (ball.getTexture() != expected) return ::testing::AssertionFailure() << "the ball does not wear " << name;
    return ::testing::AssertionSuccess();
}

// Whether the ball wears a picture read from the downloads (never cached) of this size.
::testing::AssertionResult wearsDownload(const BallSprite& ball, engine::Size size) {
    // A downloaded texture isn't in the cache, so there is no pointer to compare and the size has
    // to identify it. A test should therefore pick a size that the bundled picture doesn't have.
    engine::Texture2D* texture = ball.getTexture();
    if (!texture) return ::testing::AssertionFailure() << "the ball wears no picture";
    if (texture->getContentSize() != size)
        return ::testing::AssertionFailure() << "the ball wears a picture of " << texture->getContentSize().width
                                             << "x" << texture->getContentSize().height;
    return ::testing::AssertionSuccess();
}

// Takes the element before the number, while getBallSprite wants the number second and the element
// near the end. Only the first motion value is set, to 100; the rest are zero.
BallSprite* enemyBall(int type, int element, int number, int pattern = 1, bool trail = false) {
    float args[kBallMoveArgCount] = {100};
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(type, number, false, pattern, args, 0, element, trail);
    return ball;
}

// One row of the fallback table: what the ball is asked to be, the bundled picture it should end
// up with, and the width it is shown at.
struct FallbackCase {
    std::string name;
    int type, element, number, pattern;
    std::string worn;
    float shownWidth;  // 0: scale 1
};

// The names are built from type, element and number: type 3, element 2, number 4 gives 302004. An
// enemy ball's number outside 1 to 5 falls back to 1, and a mini boss uses 1 for any number. Bonus
// items ignore the element, so element 4 still gives 501010, and a number outside 1 to 10 falls
// back to 2.
const std::vector<FallbackCase> kFallbackCases = {
    {"EnemyBallInRange", 3, 2, 4, 1, "302004.png", 100},
    {"EnemyBallNumberAboveFive", 3, 3, 7, 1, "303001.png", 100},
    {"EnemyBallNumberBelowOne", 3, 5, 0, 1, "305001.png", 100},
    {"MiniBossAnyNumber", 4, 2, 9, 1, "402001.png", 0},
    {"BonusItemInRange", 5, 4, 10, -2, "501010.png", 100},
    {"BonusItemAboveTen", 5, 1, 12, -2, "501002.png", 100},
    {"BonusItemBelowOne", 5, 3, 0, -2, "501002.png", 100},
    // Every sideways ball wears a bonus-type picture, whatever its row's type.
    {"SidewaysEnemyBall", 3, 3, 4, 5, "501004.png", 100},
};

class BallFallbackTest : public BallSceneTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(BallFallbackTest, WearsTheBundledPictureWithoutADownload) {
    const FallbackCase& c = GetParam();
    // Still empty, so no download can be found. It has to come before the ball, which chooses its
    // picture during setup.
    DownloadFolder downloads;
    BallSprite* ball = enemyBall(c.type, c.element, c.number, c.pattern);
    EXPECT_TRUE(wears(*ball, c.worn));
    // The scale brings the picture to the shown width, so a picture 50 wide would need 100 / 50 =
    // 2. A mini boss is left at scale 1.
    float expectedScale = c.shownWidth > 0 ? c.shownWidth / bundled(c.worn)->getContentSize().width : 1;
    EXPECT_FLOAT_EQ(ball->getScaleX(), expectedScale);
    // The ball keeps the number it was given even when the picture fell back to another one, so a
    // later reload can still look for a download under that number.
    EXPECT_EQ(ball->enemyNumber, c.number);
}

INSTANTIATE_TEST_SUITE_P(Roles, BallFallbackTest, ::testing::ValuesIn(kFallbackCases),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

using BallPictureTest = BallSceneTest;

// None of these numbers has a bundled picture of its own, yet each download is found under the
// unchanged number. The widths give scales of 100 / 50 = 2 and 100 / 25 = 4, while the mini boss
// stays at 1 whatever its width.
TEST_F(BallPictureTest, DownloadedPictureComesFirstAndIsShownOneHundredWide) {
    DownloadFolder downloads;
    downloads.addEnemyPicture("303007.png", 50, 40);
    downloads.addEnemyPicture("501012.png", 25, 25);
    downloads.addEnemyPicture("402009.png", 70, 30);

    BallSprite* ball = enemyBall(3, 3, 7);
    EXPECT_TRUE(wearsDownload(*ball, {50, 40}));
    EXPECT_FLOAT_EQ(ball->getScaleX(), 2);
    BallSprite* item = enemyBall(5, 1, 12, -2);
    EXPECT_TRUE(wearsDownload(*item, {25, 25}));
    EXPECT_FLOAT_EQ(item->getScaleY(), 4);
    BallSprite* miniBoss = enemyBall(4, 2, 9);
    EXPECT_TRUE(wearsDownload(*miniBoss, {70, 30}));
    EXPECT_FLOAT_EQ(miniBoss->getScaleX(), 1);
}

// The spent look puts 0 in place of the element. Number 7 is first looked up as a download,
// 300007, and only when that is missing does it fall back to the bundled 300001.
TEST_F(BallPictureTest, SpentBallLooksForItsOwnNumberFirstThenTheClampedBundledPicture) {
    DownloadFolder downloads;
    BallSprite* withoutDownload = enemyBall(3, 3, 7);
    ASSERT_TRUE(wears(*withoutDownload, "303001.png"));
    withoutDownload->reLoadEnemyTexture(true);
    EXPECT_TRUE(wears(*withoutDownload, "300001.png"));
    // The spent look also dims the ball, to 130 out of 255.
    EXPECT_EQ(withoutDownload->getOpacity(), 130);

    // Added only now, so the first ball had to use the bundled picture. The second ball has no
    // 303007 download either, and meets a downloaded picture only when it is spent.
    downloads.addEnemyPicture("300007.png", 64, 64);
    BallSprite* withDownload = enemyBall(3, 3, 7);
    withDownload->reLoadEnemyTexture(true);
    EXPECT_TRUE(wearsDownload(*withDownload, {64, 64}));

    // Element 5 becomes 0 and number 9 falls back to 1, which gives 400001.
    BallSprite* miniBoss = enemyBall(4, 5, 9);
    miniBoss->reLoadEnemyTexture(true);
    EXPECT_TRUE(wears(*miniBoss, "400001.png"));
}

TEST_F(BallPictureTest, BonusItemKeepsItsOpacityAcrossAPictureChange) {
    DownloadFolder downloads;
    BallSprite* item = enemyBall(5, 1, 3, -2);
    // The value 77 is neither full opacity nor the 130 of a spent ball, so a reload that reset the
    // opacity either way would be caught.
    item->setOpacity(77);
    item->reLoadEnemyTexture(false);
    EXPECT_EQ(item->getOpacity(), 77);
    item->reLoadEnemyTexture(true);  // a bonus item has no spent look
    EXPECT_TRUE(wears(*item, "501003.png"));
    EXPECT_EQ(item->getOpacity(), 77);
}

// The trail sprites copy the ball's texture, scale and anchor but are fainter, at opacity 100.
TEST_F(BallPictureTest, TrailSpritesWearTheBallsPictureHalfSeen) {
    DownloadFolder downloads;
    BallSprite* ball = enemyBall(3, 4, 2, 1, true);
    ASSERT_TRUE(ball->trailA && ball->trailB);
    for (engine::Sprite* trail : {ball->trailA.get(), ball->trailB.get()}) {
        EXPECT_EQ(trail->getTexture(), ball->getTexture());
        EXPECT_EQ(trail->getOpacity(), 100);
        EXPECT_FLOAT_EQ(trail->getScaleX(), ball->getScaleX());
        EXPECT_EQ(trail->getAnchorPoint(), ball->getAnchorPoint());
    }
    // A trail is asked for in both calls and none is made: the first ball is a bonus item by type,
    // the second becomes one through its sideways pattern 5.
    EXPECT_FALSE(enemyBall(5, 1, 3, -2, true)->trailA);
    EXPECT_FALSE(enemyBall(3, 1, 3, 5, true)->trailA);  // a sideways ball is a bonus-type ball
}

// Both reloads, to the normal and to the spent look, must leave the beam's own picture in place.
TEST_F(BallPictureTest, SkillProjectileKeepsItsPicture) {
    BallSprite* beam = BallSprite::create();
    beam->getEnemySkillBall();
    beam->reLoadEnemyTexture(false);
    beam->reLoadEnemyTexture(true);
    EXPECT_TRUE(wears(*beam, "b3_2.png"));
}

// Every name the bundled fallbacks can choose is in the asset pack.
TEST_F(BallPictureTest, EveryBundledBallPictureIsInTheAssetPack) {
    // Missing names are collected rather than failing at the first one, so a single run lists them
    // all.
    std::vector<std::string> missing;
    auto check = [&](int type, int element, int number) {
        std::string name = BallSprite::getBallFileName(type, element, number);
        if (!bundled(name)) missing.push_back(name);
    };
    // Element 0 stands for the spent look, which is why it is included here for type 3 and checked
    // for type 4 with each number.
    for (int number = 1; number <= 5; ++number) {
        for (int element = 0; element <= 5; ++element) check(3, element, number);
        check(4, 0, number);
    }
    // Number 1 is enough here, because a live mini boss wears that picture whatever its number.
    // Likewise, bonus items need only one element below, since theirs doesn't affect the name.
    for (int element = 1; element <= 5; ++element) check(4, element, 1);
    for (int number = 1; number <= 10; ++number) check(5, 1, number);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace tapcombat_test
