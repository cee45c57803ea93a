// Enemy pictures: the host's download first, the bundled picture of the
// enemy's type and element when the download is missing or unreadable.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "EnemyPartyFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

namespace fs = std::filesystem;

class EnemyPartyPictureTest : public EnemyPartyTest {
protected:
    // Test programs run in parallel: each test gets a writable directory of its own.
    void SetUp() override {
        EnemyPartyTest::SetUp();
        sharedWritablePath = engine::FileUtils::shared().getWritablePath();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        writable = fs::path(::testing::TempDir()) / (std::string("enemy-pictures-") + test->name() + "-" +
                                                     std::to_string(getpid()));
        fs::remove_all(writable);
        engine::FileUtils::shared().setWritablePath(writable.string());
        downloads = writable / "files";
    }
    void TearDown() override {
        EnemyPartyTest::TearDown();
        engine::FileUtils::shared().setWritablePath(sharedWritablePath);
        fs::remove_all(writable);
    }

    // A picture of the given size saved where the host puts its downloads.
    void download(const std::string& folder, const std::string& name, int width, int height) {
        fs::create_directories(downloads / folder);
        engine::Image image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<size_t>(width * height * 4), 200);
        ASSERT_TRUE(image.saveToPNG((downloads / folder / name).string()));
    }

    std::string sharedWritablePath;
    fs::path writable;
    fs::path downloads;
};

TEST_F(EnemyPartyPictureTest, DownloadFirstThenTheBundledPictureOfTypeAndElement) {
    download("enemy", std::to_string(kEnemyX) + ".png", 37, 23);
    fs::create_directories(downloads / "enemy");
    std::FILE* broken = std::fopen((downloads / "enemy" / (std::to_string(kEnemyY) + ".png")).c_str(), "w");
    ASSERT_NE(broken, nullptr);
    std::fputs("not a picture", broken);
    std::fclose(broken);
    for (int id : {kEnemyX, kEnemyY, kBossEnemy}) addEnemy(id, 100);  // resource id = enemy id
    addParty(kFirstPartyId, {kBossEnemy, kEnemyX, kEnemyY}, ",\"bullet_ap\":15,\"disable_bosscome\":1");
    addStage({kFirstPartyId});

    QuestBattle& battle = startFirstStage();

    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    ASSERT_EQ(enemies.size(), 3u);
    struct Expected {
        engine::Size size;
        engine::Vec2 anchor;
    };
    auto bundledSize = [](const char* name) { return engine::TextureCache::shared().addImage(name)->getContentSize(); };
    const Expected expected[] = {
        {bundledSize("102001.png"), {0.5f, 0.65f}},  // the boss wears the bundled picture
        {{37, 23}, {0.5f, 0.5f}},                    // the download
        {bundledSize("203002.png"), {0.5f, 0.5f}},   // an unreadable download gives the bundled one
    };
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE("enemy " + std::to_string(i));
        ASSERT_NE(enemies[i]->getTexture(), nullptr);
        EXPECT_EQ(enemies[i]->getContentSize(), expected[i].size);
        EXPECT_EQ(enemies[i]->getAnchorPoint(), expected[i].anchor);
    }
}

TEST_F(EnemyPartyPictureTest, BossNamePictureComesOnlyFromTheDownloads) {
    download("enemy_name", "bossname_102003.png", 12, 8);
    engine::Texture2D* name = EnemyStates::getBossNameFileTexture("bossname_102003.png");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getPixelsWide(), 12);
    EXPECT_EQ(EnemyStates::getBossNameFileTexture("bossname_101000.png"), nullptr);
}

}  // namespace
}  // namespace quest_test
