/*
 * Prepares the surroundings in which the ball tests run, from a bare scene to a complete quest
 * battle. Scene tests get a running scene, and a ball added to it has its actions driven by the
 * frames. A DownloadFolder redirects the shared writable path for as long as it lives, so it must
 * exist before a ball looks for its picture. Battle tests first feed master data through the
 * native entry points, then start the battle and step frames until a condition holds.
 */
#include "BallFixture.h"

#include <unistd.h>

#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "presentation/CustomActionManager.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {

namespace fs = std::filesystem;

void BallSceneTest::SetUp() {
    EngineTest::SetUp();
    auto* director = engine::Director::getInstance();
    // Set before the scene and the balls are created, so that the actions they start run on the
    // game's own manager.
    director->setActionManager(CustomActionManager::create());
    scene = engine::Scene::create();
    director->runWithScene(scene.get());
    frames(1);
}

BallSprite* BallSceneTest::onScene(BallSprite* ball) {
    scene->addChild(ball);
    return ball;
}

// The old path is saved in the initializer, before the body replaces it, and the destructor puts
// it back. An object must be created inside a running test, because the folder is named after that
// test.
DownloadFolder::DownloadFolder() : _sharedWritablePath(engine::FileUtils::shared().getWritablePath()) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two processes that run the same test at once out of each other's
    // folder.
    std::string name = std::string("ball-pictures-") + test->name() + "-" + std::to_string(getpid());
    // Parameterised tests have a slash in their name, which would otherwise turn into a nested
    // directory.
    for (char& c : name)
        if (c == '/') c = '-';
    _writable = fs::path(::testing::TempDir()) / name;
    fs::remove_all(_writable);
    engine::FileUtils::shared().setWritablePath(_writable.string());
}

DownloadFolder::~DownloadFolder() {
    engine::FileUtils::shared().setWritablePath(_sharedWritablePath);
    fs::remove_all(_writable);
}

void DownloadFolder::addEnemyPicture(const std::string& name, int width, int height) const {
    fs::path folder = _writable / "files" / "enemy";
    fs::create_directories(folder);
    engine::Image image;
    image.width = width;
    image.height = height;
    // Four bytes per pixel, all 200: a 50 by 40 picture takes 8000 bytes.
    image.pixels.assign(static_cast<size_t>(width * height * 4), 200);
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(image.saveToPNG((folder / name).string()));
}

void LaunchTest::addBattle(const std::vector<int>& enemyIds, const std::string& partyExtra) {
    addFriend(101, 1, 1000, 100, 30, 1);
    std::string party = "{\"id\":" + std::to_string(kPartyId) + ",\"limit_time\":12.5,\"rank\":" +
                        std::to_string(kPartyRank) + ",\"bullet_ap\":" + std::to_string(kBulletAp) +
                        ",\"drop_category_id\":1,\"drop_id\":300,\"have_exp\":40,\"have_coin\":70";
    // All three slots are written, with 0 for an empty one: {201005} gives 201005, 0, 0. An empty
    // slot gets no enemy row, and ids after the third are ignored.
    for (size_t slot = 0; slot < 3; ++slot) {
        int id = slot < enemyIds.size() ? enemyIds[slot] : 0;
        party += ",\"enemy_id_" + std::to_string(slot) + "\":" + std::to_string(id);
        if (id == 0) continue;
        nativeAddMEnemy("{\"id\":" + std::to_string(id) + ",\"resource_id\":" + std::to_string(id) +
                        ",\"hp\":500,\"turn_ap\":30,\"bullet_ap\":20,\"def\":5}");
    }
    // The extra text goes in just before the closing brace, so it must begin with a comma when it
    // isn't empty.
    nativeAddMEnemyParty(party + partyExtra + "}");
    // Group 1 ties the rows together: stage 1-1 names the group, and the group names the party.
    addPartyGroup(1, {std::to_string(kPartyId)});
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":1}");
}

void LaunchTest::addBulletRow(const BulletRowText& row) {
    nativeAddMBullet({row.partyId, row.shootTime, row.shootPosX, row.moveType, row.attr, row.enemyId, row.side,
                      row.arg1, row.arg2, row.arg3});
}

void LaunchTest::addMove(int id, int rank, const std::vector<std::string>& args) {
    HostStringArray list(args.begin(), args.end());
    nativeAddMEnemyMove({std::to_string(id), std::to_string(rank)}, static_cast<int>(list.size()), list);
}

QuestBattle& LaunchTest::startToTapPhase() {
    QuestBattle& battle = startBattle();
    // On a timeout the failure is recorded but the battle is still returned, so the test goes on
    // in whatever phase was reached.
    if (framesUntil([&] { return battle.phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return battle;
}

int LaunchTest::framesUntil(const std::function<bool()>& done, int limit) {
    // A frame runs before each check, so a condition that already holds still costs one frame and
    // returns 1.
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

std::vector<BallSprite*> LaunchTest::ballsOf(const QuestBattle& battle) {
    std::vector<BallSprite*> balls;
    // The cast is unchecked and relies on the field holding nothing but BallSprite objects. The
    // returned pointers own nothing.
    for (engine::Ref* object : battle.tapCombat.balls()) balls.push_back(static_cast<BallSprite*>(object));
    return balls;
}

void LaunchTest::tapAt(float x, float y) {
    constexpr float kScreenHeight = 960;
    // Design points count y from the bottom and touches from the top, so a tap at y = 870 is sent
    // as 90.
    nativeTouchesBegin(0, x, kScreenHeight - y);
    nativeTouchesEnd(0, x, kScreenHeight - y);
}

}  // namespace tapcombat_test
