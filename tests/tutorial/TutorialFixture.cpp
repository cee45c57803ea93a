/*
 * Builds a scripted battle and drives it frame by frame, so that tests act through the same native
 * entry points as the host. startTutorial pushes skills, friends, enemies, parties, the stage and
 * the script, then starts the battle and keeps it in `battle`, which the other battle helpers
 * read; it therefore has to run before them. Waiting goes through framesUntil, which ties helpers
 * such as pressOk and clearStage to the state of the battle instead of fixed frame counts.
 */
#include "TutorialFixture.h"

#include "combat/EnemyStates.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"

namespace tutorial_test {

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kEnemyId = 201005;
constexpr int kFirstPartyId = 10;
constexpr int kSmallBall = 3;
constexpr int kBallNumber = 1;
constexpr int kBulletAp = 20;
constexpr int kTutorialGame = 1;

std::string partyRecord(int id, float turnTime) {
    // std::to_string writes a float with six decimals, so a turn time of 60 becomes
    // "limit_time":60.000000, still a valid JSON number.
    return "{\"id\":" + std::to_string(id) + ",\"limit_time\":" + std::to_string(turnTime) +
           ",\"rank\":1,\"bullet_ap\":20,\"disable_bosscome\":1,\"enemy_id_0\":0,\"enemy_id_1\":" +
           std::to_string(kEnemyId) + ",\"enemy_id_2\":0}";
}

}  // namespace

std::string stageOneScript(std::initializer_list<std::string> commands) {
    std::string list;
    // The comma goes before each command but the first: commands a and b give [{"1":[a,b]}], and
    // no commands give an empty list for stage 1.
    for (const std::string& command : commands) list += (list.empty() ? "" : ",") + command;
    return "[{\"1\":[" + list + "]}]";
}

QuestBattle& TutorialTest::startTutorial(const std::string& script, const TutorialBattle& setting) {
    nativeSetChainComboMax(3);
    nativeSetRengekiTime(2);
    nativeSetSlowTime(0.5f);
    nativeSetRengekiUpTime(0.1f);
    nativeSetTapSize(10);
    if (setting.tutorialStage) nativeSetGameType(kTutorialGame);

    nativeAddMSkill({"0", "1101", "紅蓮の刃", "敵全体に攻撃力の3倍のダメージ", "1", "12"});
    nativeAddMSkillDetail({"1101", "0", "2", "0", "0", "3.0", "0", "0"});
    nativeAddMFriendParty({"101", "1", "1000", "100", "30", "1", "active", "1101", "100234", "5001", "[]", "101"});
    nativeAddMEnemy("{\"id\":" + std::to_string(kEnemyId) + ",\"resource_id\":" + std::to_string(kEnemyId) +
                    ",\"hp\":100000,\"turn_ap\":1,\"bullet_ap\":1,\"def\":0}");
    std::vector<std::string> parties;
    // Each stage gets its own party, with ids counting up from 10: three stages make parties 10,
    // 11 and 12, all in group 1, which the stage record names.
    for (int stage = 0; stage < setting.stages; ++stage) {
        nativeAddMEnemyParty(partyRecord(kFirstPartyId + stage, setting.turnTime));
        parties.push_back(std::to_string(kFirstPartyId + stage));
    }
    addPartyGroup(1, parties);
    nativeAddMGameStage(std::string("{\"world_no\":\"0\",\"stage_no\":\"1\",\"enemy_party_group_id\":1") +
                        (setting.tutorialStage ? ",\"area_category\":2}" : "}"));
    nativeAddMTutorialCommand(script);

    battle = &startBattle();
    // The function returns a reference, so a fatal ASSERT cannot be used here; ADD_FAILURE records
    // the timeout and the test goes on.
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return *battle;
}

BallSprite* TutorialTest::placeBall(int element, float x, float y, engine::Vec2 velocity) {
    // The launch takes x as a fraction of the screen width; the exact point and velocity are set
    // right after it.
    BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(kSmallBall, kBallNumber, x / kScreenWidth, 1, nullptr, 0,
                                                             element, 0, 0, 0, kBulletAp);
    ball->setPosition(x, y);
    ball->velocity = velocity;
    // In its collision cell at once, as after a frame on the field, so that a tap finds it.
    const float r = BallSprite::radius();
    battle->tapCombat.setObjectColArray(ball, &ball->colData, {x - r, y - r, 2 * r, 2 * r});
    // This reference keeps the ball alive after it leaves the field, so a test can still read
    // `hit` on a broken ball.
    _placed.emplace_back(ball);
    return ball;
}

// Native touches count y from the top, design points from the bottom: y = 600 is passed on as 960
// - 600 = 360.
void TutorialTest::touchBegan(float x, float y) { nativeTouchesBegin(0, x, kScreenHeight - y); }

void TutorialTest::touchEnded(float x, float y) { nativeTouchesEnd(0, x, kScreenHeight - y); }

void TutorialTest::tap(float x, float y) {
    touchBegan(x, y);
    touchEnded(x, y);
}

// A frame runs before the first check, so success is 1 or more even if `done` held already.
// Callers compare with 0 to tell it from the -1 of a timeout.
int TutorialTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

void TutorialTest::pressOk() {
    WindowSprite* window = battle->tutorial.commandWindow();
    ASSERT_TRUE(window) << "no command window";
    // The window opens by scaling up; the button's world position is taken once both scales have
    // reached 1.
    ASSERT_GT(framesUntil([&] { return window->getScaleX() == 1 && window->getScaleY() == 1; }, 120), 0)
        << "the command window never stood open";
    ASSERT_TRUE(window->firstMenu && !window->firstMenu->getChildren().empty());
    const engine::Node* ok = window->firstMenu->getChildren().front();
    tap(ok->convertToWorldSpace(ok->getAnchorPointInPoints()));
}

void TutorialTest::clearStage() {
    // The number is read before the enemies fall, since the wait below needs the old one to
    // recognise the next stage. A further stage has to exist, or the wait times out.
    const int stageNo = battle->stage.stageNo;
    for (engine::Ref* object : *battle->enemies) static_cast<EnemyStates*>(object)->hp = 0;
    battle->judgeEnemyAllDeath();
    if (framesUntil([&] { return battle->stage.stageNo > stageNo && battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the next stage never reached its tap phase";
}

size_t TutorialTest::arrowsShown() const {
    size_t shown = 0;
    // An arrow counts while its parent is the battle; one that is still in the script's list but
    // detached from the layer does not.
    for (engine::Ref* arrow : battle->tutorial.commandArrows())
        if (static_cast<engine::Node*>(arrow)->getParent() == battle) ++shown;
    return shown;
}

}  // namespace tutorial_test
