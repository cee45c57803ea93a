// A battle's pictures are looked up once while it runs: the downloads the
// host made before the battle are read once each, a download that arrives
// during the battle is not seen until the next battle, and outside a battle
// every read goes to the disk.
#include <gtest/gtest.h>

#include <optional>

#include "BallFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "presentation/BattlePictureCache.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/DownloadedPicture.h"

namespace tapcombat_test {
namespace {

constexpr const char* kPicture = "303007.png";

engine::Texture2D* download() { return readDownloadedPicture(kEnemyPictureFolder, kPicture); }

// An enemy ball of element 3, number 7: the download above, else bundled 303001.png.
BallSprite* ballOfThePicture() {
    float args[kBallMoveArgCount] = {100};
    BallSprite* ball = BallSprite::create();
    ball->getBallSprite(3, 7, false, 1, args, 0, 3, false);
    return ball;
}

using BattlePictureCacheTest = BallSceneTest;

TEST_F(BattlePictureCacheTest, ABattleKeepsWhatItFoundAndTheNextBattleLooksAgain) {
    DownloadFolder downloads;
    std::optional<BattlePictureCache> battle(std::in_place);
    EXPECT_EQ(download(), nullptr);
    EXPECT_EQ(ballOfThePicture()->getTexture(), engine::TextureCache::shared().addImage("303001.png"));

    downloads.addEnemyPicture(kPicture, 50, 40);
    EXPECT_EQ(download(), nullptr) << "the battle remembers the picture as missing";
    EXPECT_EQ(ballOfThePicture()->getTexture(), engine::TextureCache::shared().addImage("303001.png"));

    battle.reset();
    battle.emplace();
    engine::Texture2D* picture = download();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), engine::Size(50, 40));
    EXPECT_EQ(download(), picture) << "read once in the battle";
    EXPECT_EQ(ballOfThePicture()->getTexture(), picture);
}

TEST_F(BattlePictureCacheTest, OutsideABattleEveryReadGoesToTheDisk) {
    ASSERT_FALSE(BattlePictureCache::isOpen());
    DownloadFolder downloads;
    EXPECT_EQ(download(), nullptr);
    downloads.addEnemyPicture(kPicture, 50, 40);
    engine::RefPtr<engine::Texture2D> first(download());
    ASSERT_TRUE(first);
    EXPECT_NE(download(), first.get()) << "a new texture for every read";
    EXPECT_EQ(ballOfThePicture()->getContentSize(), engine::Size(50, 40));
}

TEST_F(BattlePictureCacheTest, AChangedWritablePathIsReadFromTheDisk) {
    BattlePictureCache battle;
    DownloadFolder downloads;  // the host's writable path changes after the battle started
    EXPECT_EQ(download(), nullptr);
    downloads.addEnemyPicture(kPicture, 50, 40);
    EXPECT_NE(download(), nullptr);
    EXPECT_EQ(ballOfThePicture()->getContentSize(), engine::Size(50, 40));
}

}  // namespace
}  // namespace tapcombat_test
