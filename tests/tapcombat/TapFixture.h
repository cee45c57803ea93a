// Fixture for the tap tests: a one-member party against one enemy, run to
// its tap phase through the entry points and real frames; enemy balls placed
// where a test wants them; real touches in design points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"

class QuestBattle;

namespace tapcombat_test {

// Tuning a tap test sets before the battle starts.
struct TapTuning {
    int chainSize = 3;
    float rengekiTime = 2;
    float slowTime = 0.5f;
    float rengekiUpTime = 0.1f;
    float missTapPenalty = 0;
    int tapSize = 10;
    float turnTime = 12.5f;
    int enemyHp = 500;
    // More keys of the stage record, each with its leading comma.
    std::string stageExtra;
};

class TapTest : public quest_test::QuestTest {
protected:
    // Pushes the tuning and the host data, starts the battle and runs it to
    // the start of its first tap phase.
    QuestBattle& startTapPhase(const TapTuning& tuning = {}, const std::string& partyExtra = "");
    // An enemy ball of `element` standing still at (x, y), Straight unless a
    // pattern is given. The fixture holds it for the rest of the test, so the
    // test can look at it after the battle let it go.
    BallSprite* placeBall(int element, float x, float y, int moveType = 1);
    // A finger touches and leaves the screen at a design point.
    static void tap(float x, float y);
    static void touchBegan(float x, float y);
    static void touchEnded(float x, float y);
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);

    QuestBattle* battle = nullptr;

private:
    std::vector<engine::RefPtr<BallSprite>> _placed;
};

}  // namespace tapcombat_test
