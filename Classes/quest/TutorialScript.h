// The tutorial command script: timed commands, grouped by stage, that turn a
// quest battle into a guided tutorial. They show message windows with an OK
// button, arrows and a pointing finger, slow or freeze time, restrict what
// the player may touch, charge a member skill, and wait (parked) for a game
// event. The script advances only in the tap phase, on the tap phase's clock.
//
// The script's state is its own (parked commands, the window, the arrows,
// how a speed change ends); what it changes elsewhere goes through the
// owners: the timer is the phase machine's tutorial schedule, the speed
// change and the message hold are the turn's and the phase's, and the input
// restrictions, the finger's target and the frozen balls are the tap
// combat's touch rules. QuestBattle owns one script; the battle's code hands
// it its events (Classes/quest/TutorialEvents.cpp).
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class BallSprite;
class EnemyStates;
class QuestBattle;
class WindowSprite;

// How a running speed change ends (besides command 2 with a factor of 1).
struct SpeedChangeEnd {
    bool endOnTouch = false;
    bool endOnBallsGone = false;
    bool endOnSkill = false;
    int endBallElement = 6;  // the element endOnBallsGone watches; 6 any
};

class TutorialScript {
public:
    explicit TutorialScript(QuestBattle& battle);
    ~TutorialScript();
    TutorialScript(const TutorialScript&) = delete;
    TutorialScript& operator=(const TutorialScript&) = delete;

    // The battle's own copy of the host's script: the command lists and
    // records are copied, since running the script consumes them; the values
    // are shared.
    static engine::Array* copyScript(const engine::Array* hostScript);

    // Set-up of a tutorial stage (area category 2): stage 1's commands start.
    void startFirstStage();
    // The tap phase's step with the frame's time and the phase's clock step:
    // the timer runs down (unless messages are held) and the commands that
    // are due run. A time stop (a speed change of 0 or less) ends by itself
    // after kLongestTimeStop seconds of frames, since nothing may be left to
    // end it: no event when it waits for none, no tap while the party's
    // attack stands still in mid-flight.
    void tapPhaseStep(float dt, float clockStep);
    static constexpr float kLongestTimeStop = 30;
    // The stage start moved on to a new stage: its commands start unless a
    // timer still runs.
    void stageStarted();
    // The first step of a stage start: raises event "5"; true while the
    // command window waits for its OK button, which holds the stage start.
    bool holdsStageStart();

    // Takes the next command of the current stage and runs it, and the
    // following ones that are due at once.
    void doTutorialCommand();
    // Parks a command that names an event (result 1), else runs it.
    int setCommand(engine::Dictionary* command);
    // Runs one command; its number (0, a message window, waits for OK).
    int commandExe(engine::Dictionary* command);
    // Arms the timer for the next command of the stage, or runs it at once.
    void setCommandTimeSchedule();
    // Runs and drops the command parked under the event `id`.
    void entryCommandExe(const std::string& id);
    // The command window's OK button: the window closes, the script goes on.
    void commandMsgNext(engine::Ref* sender);
    void setCommandArrow(int type, engine::Vec2 point);
    void removeCommandArrow();
    // Points the finger at the candidate of the finger mode nearest to `point`.
    void setCommandFingerPoint(engine::Vec2 point);
    void hiddenCommandFinger();
    void endSpeedChangeCommand();

    // Game events.
    // A touch began: a speed change that ends on touch ends.
    void touchBegan();
    // A speed change that freezes the field still takes touches when it ends by an event.
    bool allowsTouchWhileFrozen() const;
    // An enemy ball was broken: a speed change waiting for the balls to go,
    // event "4", and the finger in ball mode follow.
    void ballBroken(BallSprite* ball);
    // A ball left the field: when it was the finger's target, the finger
    // points again from where it was.
    void ballLeft(BallSprite* ball);
    // A party enemy or a mini-boss died: the finger follows.
    void enemyDied(EnemyStates* enemy);
    // A member skill was used: a speed change that waits for one ends.
    void skillUsed();

    // Views.
    const engine::Dictionary& parkedCommands() const { return *_parked; }
    WindowSprite* commandWindow() const { return _window.get(); }
    const engine::Array& commandArrows() const { return *_arrows; }
    bool commandEcho() const { return _echo; }
    const SpeedChangeEnd& speedChangeEnd() const { return _speedEnd; }

private:
    // One command kind of the table in TutorialCommands.cpp.
    struct CommandKind {
        int id;
        void (TutorialScript::*run)(const engine::Dictionary& command);
    };
    static const CommandKind kCommandKinds[];

    void showCommandWindow(const engine::Dictionary& command);
    void chargeMemberSkill(const engine::Dictionary& command);
    void changeSpeed(const engine::Dictionary& command);
    void showArrow(const engine::Dictionary& command);
    void removeArrows(const engine::Dictionary& command);
    void restrictInput(const engine::Dictionary& command);
    void liftInputRestriction(const engine::Dictionary& command);
    void freezeField(const engine::Dictionary& command);
    void releaseField(const engine::Dictionary& command);
    void showCommandMessage(const engine::Dictionary& command);
    void advanceMessages(const engine::Dictionary& command);
    void pointFinger(const engine::Dictionary& command);
    void hideFinger(const engine::Dictionary& command);
    void setEcho(const engine::Dictionary& command);
    void echo(int id, const engine::Dictionary& command);

    // Starts the timer of the stage's first command, when the stage has
    // commands and no timer runs; false when it does not start.
    bool startStageCommands();
    // The timer starts with the "time" of the stage's first command; it stays
    // off when that command has none.
    void startTimerOfFirstCommand(int stage);
    // The node of the finger mode nearest to `point` (null when none).
    engine::Node* fingerCandidate(engine::Vec2 point) const;
    // Whether some candidate of the finger mode is left.
    bool fingerHasCandidates() const;
    // The finger's target went from `where`: point again, or hide without candidates.
    void followFinger(engine::Node* gone, engine::Vec2 where);

    QuestBattle& _battle;
    engine::RefPtr<engine::Dictionary> _parked;
    engine::RefPtr<WindowSprite> _window;
    engine::RefPtr<engine::Array> _arrows;
    bool _echo = false;
    SpeedChangeEnd _speedEnd;
    float _timeStoppedSeconds = 0;
};
