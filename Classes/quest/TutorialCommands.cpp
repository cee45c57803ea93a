// The tutorial's command kinds, one row per command number, and the echo
// that shows each executed command as a message. Positions in the
// arguments are fractions of the 640 x 960 design screen.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "engine/base/FormattedText.h"
#include "engine/base/String.h"
#include "host/MasterDataLookup.h"
#include "quest/QuestBattle.h"
#include "quest/TutorialScript.h"
#include "tapcombat/Element_Number.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
// Seconds of skill charge that command 1 gives.
constexpr float kSkillChargeSeconds = 5;
// A speed factor of 1 is normal time: command 2 then ends the speed change.
constexpr float kNormalSpeed = 1;
// Remaining time of a speed change that only an event or a command ends.
constexpr float kEndlessSpeedChange = -9999;
// Command 2's "arg2": which event ends the speed change.
constexpr int kEndsOnTouch = 0;
constexpr int kEndsWhenBallsGone = 1;
constexpr int kEndsOnSkill = 2;
constexpr float kEchoSeconds = 2;
constexpr const char* kEchoFormat = "コマンドID:%d arg1:%s arg2:%s";

// Turns two fraction arguments into screen units: 0.5 and 0.25 give (320, 240). An absent key
// counts as 0, so a command without coordinates points at the origin.
engine::Vec2 screenPoint(const engine::Dictionary& command, const char* xKey, const char* yKey) {
    return {host::floatOr(&command, xKey, 0) * kScreenWidth, host::floatOr(&command, yKey, 0) * kScreenHeight};
}

// The element an argument names, 1 to 5; any other value is every element.
int elementArgument(const engine::Dictionary& command, const char* key) {
    // An absent argument takes the same path as one out of range: 0, 6 or no value at all ends as
    // Element_All.
    const int element = host::intOr(&command, key, Element_All);
    return element >= 1 && element <= 5 ? element : Element_All;
}

}  // namespace

// commandExe searches this table by number, so the order of the rows doesn't matter, but each
// number must stay unique because the first match wins.
const TutorialScript::CommandKind TutorialScript::kCommandKinds[] = {
    {0, &TutorialScript::showCommandWindow},
    {1, &TutorialScript::chargeMemberSkill},
    {2, &TutorialScript::changeSpeed},
    {3, &TutorialScript::showArrow},
    {4, &TutorialScript::removeArrows},
    {5, &TutorialScript::restrictInput},
    {6, &TutorialScript::liftInputRestriction},
    {7, &TutorialScript::freezeField},
    {8, &TutorialScript::releaseField},
    {9, &TutorialScript::showCommandMessage},
    {10, &TutorialScript::advanceMessages},
    {11, &TutorialScript::pointFinger},
    {12, &TutorialScript::hideFinger},
    {13, &TutorialScript::setEcho},
};

// An unknown number runs nothing; the script goes on with the next command.
int TutorialScript::commandExe(engine::Dictionary* command) {
    // The number is returned even when no row matches. A record without "cmd_id" reads as 0 and
    // opens the message window, and a result of 0 makes doTutorialCommand stop and turn its timer
    // off until the OK button is pressed.
    const int id = host::intOr(command, "cmd_id", 0);
    const auto kind = std::find_if(std::begin(kCommandKinds), std::end(kCommandKinds),
                                   [id](const CommandKind& entry) { return entry.id == id; });
    if (kind != std::end(kCommandKinds)) (this->*kind->run)(*command);
    // The flag is read after the command has run, so the command 13 that turns the echo on is
    // echoed itself, while the one that turns it off is not.
    if (_echo) echo(id, *command);
    return id;
}

void TutorialScript::echo(int id, const engine::Dictionary& command) {
    const std::string arg1 = host::textOr(&command, "arg1", "null");
    const std::string arg2 = host::textOr(&command, "arg2", "null");
    _battle.setMessage(engine::formattedText(kEchoFormat, id, arg1.c_str(), arg2.c_str()), kEchoSeconds, {});
}

void TutorialScript::chargeMemberSkill(const engine::Dictionary& command) {
    const int index = host::intOr(&command, "arg1", -1);
    // Must come before the cast: -1, also the default for an absent argument, would become a huge
    // unsigned index.
    if (index < 0) return;
    auto* member = _battle.partyMembers->at<CharaSprite>(static_cast<size_t>(index));
    if (member && member->memberSkill) member->chargeSkillPower(kSkillChargeSeconds);
}

void TutorialScript::changeSpeed(const engine::Dictionary& command) {
    const float factor = host::floatOr(&command, "arg1", kNormalSpeed);
    // Ending the speed change resets _speedEnd, so this has to happen before the switch below sets
    // its flags. An absent "arg1" reads as 1 and ends the change too.
    if (factor == kNormalSpeed) {
        endSpeedChangeCommand();
    } else {
        TurnState& turn = _battle.turn;
        turn.speedChangeActive = true;
        // A factor of 0 or less counts as a time stop, which tapPhaseStep ends once it has lasted
        // longer than kLongestTimeStop.
        turn.speedChangeFactor = factor;
        turn.speedChangeRemaining = kEndlessSpeedChange;
    }
    // Flags are added, not replaced: a change with "arg2" 0 followed by one with 2, with no end in
    // between, stops at a touch or a skill, whichever comes first. Without a known "arg2" no flag
    // is added.
    switch (host::intOr(&command, "arg2", -1)) {
    case kEndsOnTouch: _speedEnd.endOnTouch = true; break;
    case kEndsWhenBallsGone: _speedEnd.endOnBallsGone = true; break;
    case kEndsOnSkill: _speedEnd.endOnSkill = true; break;
    default: break;
    }
    // Overwritten by each command 2, but consulted only while endOnBallsGone is set.
    _speedEnd.endBallElement = elementArgument(command, "arg3");
}

void TutorialScript::showArrow(const engine::Dictionary& command) {
    // An absent type reads as 0, for which setCommandArrow adds nothing.
    setCommandArrow(host::intOr(&command, "arg1", 0), screenPoint(command, "arg2", "arg3"));
}

void TutorialScript::removeArrows(const engine::Dictionary&) { removeCommandArrow(); }

void TutorialScript::restrictInput(const engine::Dictionary& command) {
    const int mode = host::intOr(&command, "arg1", touch_mode::kAll);
    // The rules are copied, changed and written back whole, so the freeze and the finger's target,
    // which live in the same struct, survive a change of touch mode.
    TouchRules rules = _battle.tapCombat.touchRules();
    const bool known = mode == touch_mode::kNone || mode == touch_mode::kBallsOnly || mode == touch_mode::kTargetsOnly;
    rules.touchMode = known ? mode : touch_mode::kAll;
    rules.touchElementFilter = elementArgument(command, "arg2");
    _battle.tapCombat.setTouchRules(rules);
}

void TutorialScript::liftInputRestriction(const engine::Dictionary&) {
    // Resets just the mode and the element filter; a frozen field stays frozen and the finger
    // keeps its target.
    TouchRules rules = _battle.tapCombat.touchRules();
    rules.touchMode = touch_mode::kAll;
    rules.touchElementFilter = Element_All;
    _battle.tapCombat.setTouchRules(rules);
}

void TutorialScript::freezeField(const engine::Dictionary&) {
    TouchRules rules = _battle.tapCombat.touchRules();
    rules.enemyBallFreeze = true;
    _battle.tapCombat.setTouchRules(rules);
    // The hold also stops the script's own timer in tapPhaseStep. A command with a wait doesn't
    // come due while it lasts, so the release has to follow without a wait, or be parked for an
    // event.
    _battle.phase.messagesHeld = true;
}

void TutorialScript::releaseField(const engine::Dictionary&) {
    TouchRules rules = _battle.tapCombat.touchRules();
    rules.enemyBallFreeze = false;
    _battle.tapCombat.setTouchRules(rules);
    _battle.phase.messagesHeld = false;
}

// Shown for what is left of the turn's time.
void TutorialScript::showCommandMessage(const engine::Dictionary& command) {
    // With a limit of 30 and a phase timer at 12, the message stays for 18 seconds.
    const float seconds = _battle.stage.turnTimeLimit - _battle.phase.phaseTimer;
    _battle.setMessage(host::textOr(&command, "mes", ""), seconds,
                       {kScreenWidth / 2, host::floatOr(&command, "arg1", 0) * kScreenHeight});
}

// The step handed over is the turn's whole time limit, not the time of a frame.
void TutorialScript::advanceMessages(const engine::Dictionary&) { _battle.doMessageStep(_battle.stage.turnTimeLimit); }

void TutorialScript::pointFinger(const engine::Dictionary& command) {
    const int mode = host::intOr(&command, "arg1", 0);
    // A mode outside 1 to 5, or a battle without a finger sprite, leaves the touch rules and any
    // current target as they were.
    if (mode < 1 || mode > 5 || !_battle.fingerPointer) return;
    TouchRules rules = _battle.tapCombat.touchRules();
    // The mode must be stored before setCommandFingerPoint runs, since the search for candidates
    // reads it from the touch rules. The finger is also made visible first, so that the call can
    // hide it again and clear these rules when no candidate exists.
    rules.tutorialTargetKind = mode;
    rules.tutorialTargetOnly = true;
    _battle.tapCombat.setTouchRules(rules);
    _battle.fingerPointer->setVisible(true);
    setCommandFingerPoint(screenPoint(command, "arg2", "arg3"));
}

void TutorialScript::hideFinger(const engine::Dictionary&) { hiddenCommandFinger(); }

void TutorialScript::setEcho(const engine::Dictionary& command) { _echo = host::intOr(&command, "arg1", 0) != 0; }
