// Fixtures for the ball tests: balls in a running scene of their own, a
// downloads folder per test, and quest battles whose bullet timetable and
// enemy moves the test writes, run through the entry points and real frames.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/QuestFixture.h"

class BallSprite;
class QuestBattle;

namespace tapcombat_test {

// A running scene on the game's action manager.
class BallSceneTest : public battle_test::EngineTest {
protected:
    void SetUp() override;
    // Adds the ball to the scene, so that its actions run with the frames.
    BallSprite* onScene(BallSprite* ball);

    engine::RefPtr<engine::Scene> scene;
};

// The writable directory of one test, where the host puts its downloads.
class DownloadFolder {
public:
    DownloadFolder();
    ~DownloadFolder();
    DownloadFolder(const DownloadFolder&) = delete;
    DownloadFolder& operator=(const DownloadFolder&) = delete;

    // A picture of this size saved as files/enemy/<name>.
    void addEnemyPicture(const std::string& name, int width, int height) const;

private:
    std::string _sharedWritablePath;
    std::filesystem::path _writable;
};

// The ten texts of a bullet timetable row, in the host's order; null leaves the key out.
struct BulletRowText {
    std::optional<std::string> partyId = "10";
    std::optional<std::string> shootTime = "1.0";
    std::optional<std::string> shootPosX = "0.5";
    std::optional<std::string> moveType = "1";
    std::optional<std::string> attr = "1";
    std::optional<std::string> enemyId = "301001";
    std::optional<std::string> side = "0";
    std::optional<std::string> arg1 = "0";
    std::optional<std::string> arg2 = "0";
    std::optional<std::string> arg3 = "0";
};

inline constexpr int kPartyId = 10;
inline constexpr int kPartyRank = 2;
inline constexpr int kPartyEnemy = 201005;
// The party's bullet attack; the turn and stage growth factors stay 1.
inline constexpr int kBulletAp = 20;

class LaunchTest : public quest_test::QuestTest {
protected:
    // One member (element 1) against one party of up to three type-2
    // enemies (500 hit points each), rank 2, bullet attack 20, 12.5 s turns;
    // `partyExtra` adds JSON members.
    void addBattle(const std::vector<int>& enemyIds = {kPartyEnemy}, const std::string& partyExtra = "");
    void addBulletRow(const BulletRowText& row);
    // An enemy move row: pattern id, party rank and motion parameters.
    void addMove(int id, int rank, const std::vector<std::string>& args);

    // Starts the battle and runs frames to the start of its first tap phase.
    QuestBattle& startToTapPhase();
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);
    // The balls on the field, in launch order.
    static std::vector<BallSprite*> ballsOf(const QuestBattle& battle);
    // A finger taps the screen at a design point.
    static void tapAt(float x, float y);
};

}  // namespace tapcombat_test
