// Fixture for the tutorial script tests: a tutorial battle (game type 1, a
// stage of area category 2) of a leader with a member skill against stages
// of one sturdy enemy each, its script pushed through the real entry point
// and run to its first tap phase by real frames; enemy balls placed where a
// test wants them; real touches in design points.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"

class QuestBattle;

namespace tutorial_test {

// A script whose stage 1 runs `commands` (each a JSON object's text).
std::string stageOneScript(std::initializer_list<std::string> commands);

struct TutorialBattle {
    int stages = 1;
    // Area category 2: the script runs from the start and the finger exists.
    bool tutorialStage = true;
    float turnTime = 60;
};

class TutorialTest : public quest_test::QuestTest {
protected:
    // Pushes the host data and `script` (JSON text), starts the battle and
    // runs it to the start of its first tap phase.
    QuestBattle& startTutorial(const std::string& script, const TutorialBattle& setting = {});
    // An enemy ball of `element` at (x, y) moving by `velocity` points a
    // second (Straight). The fixture holds it for the rest of the test.
    BallSprite* placeBall(int element, float x, float y, engine::Vec2 velocity = {});
    // A finger touches and leaves the screen at a design point.
    static void tap(float x, float y);
    static void tap(engine::Vec2 point) { tap(point.x, point.y); }
    static void touchBegan(float x, float y);
    static void touchEnded(float x, float y);
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);
    // Waits for the command window to stand open and taps its OK button.
    void pressOk();
    // Every enemy of the stage falls; runs frames until the next stage's tap phase.
    void clearStage();
    // The arrows of the script on the layer.
    size_t arrowsShown() const;

    QuestBattle* battle = nullptr;

private:
    std::vector<engine::RefPtr<BallSprite>> _placed;
};

}  // namespace tutorial_test
