// What the tutorial shows the player: the message window with its OK
// button, the arrows, and the finger that points at one object and limits
// taps and targets to it.
#include <limits>

#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/MasterDataLookup.h"
#include "presentation/WindowSprite.h"
#include "quest/DialogParts.h"
#include "quest/QuestBattle.h"
#include "quest/TutorialScript.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kWindowZ = 500;
constexpr int kArrowZ = 400;
constexpr const char* kArrowPicture = "cursor.png";
constexpr const char* kOkPicture = "btn_ok.png";
constexpr const char* kOkPressedPicture = "btn_ok_on.png";

// Arrow types.
constexpr int kNoArrow = 0;
constexpr int kFadingDown = 2;
constexpr int kBobbingUp = 3;
constexpr int kBobbingDown = 4;
constexpr float kArrowStepSeconds = 0.5f;
constexpr float kArrowBob = 10;

// Finger modes.
constexpr int kPartyEnemies = 1;
constexpr int kPartyEnemiesToo = 2;
constexpr int kSmallBalls = 3;
constexpr int kFlyingEnemies = 4;
constexpr int kBonusBalls = 5;
constexpr float kFingerMoveSeconds = 0.2f;
constexpr engine::Vec2 kFingerBesideTarget{10, 0};
constexpr float kFingerBob = 10;
constexpr float kFingerBobSeconds = 0.15f;
constexpr float kFingerRestSeconds = 0.6f;

// Both conditions count: an enemy already marked dead is no candidate even if it has hit points
// left.
bool alive(const EnemyStates& enemy) { return enemy.hp > 0 && !enemy.dead; }

// Calls `visit` with each candidate of the finger mode, in the order in
// which the first of equally near candidates wins.
template <class Visit>
void forEachCandidate(const QuestBattle& battle, int mode, Visit visit) {
    // Objects that are no EnemyStates, and null entries, fail the cast and are skipped.
    auto livingIn = [&](const engine::Array& list) {
        for (engine::Ref* object : list)
            if (auto* enemy = dynamic_cast<EnemyStates*>(object); enemy && alive(*enemy)) visit(enemy);
    };
    auto ballsOfType = [&](int type) {
        for (engine::Ref* object : battle.tapCombat.balls()) {
            // The cast is unchecked, so balls() must hold nothing but BallSprite objects.
            auto* ball = static_cast<BallSprite*>(object);
            // A small ball that has been hit no longer counts, even while it is still in the list;
            // for bonus balls the hit flag is ignored. The player's own balls are left out in both
            // cases.
            if (ball->enemyType == type && !ball->playerBall && !(type == enemy_type::kSmallBall && ball->hit))
                visit(ball);
        }
    };
    switch (mode) {
    case kPartyEnemies:
    case kPartyEnemiesToo:
        // Party enemies are visited before mini-bosses, so at equal distance the party enemy gets
        // the finger.
        livingIn(*battle.enemies);
        livingIn(battle.tapCombat.miniBosses());
        break;
    case kSmallBalls: ballsOfType(enemy_type::kSmallBall); break;
    case kFlyingEnemies: livingIn(battle.tapCombat.miniBosses()); break;
    case kBonusBalls: ballsOfType(enemy_type::kBonusItem); break;
    // Mode 0, which hiddenCommandFinger sets, lands here and has no candidates.
    default: break;
    }
}

engine::ActionInterval* arrowAnimation(int type) {
    // Types other than 3 and 4 fade in and out, unknown ones included. Each bob is undone by its
    // opposite, so the repeated one-second cycle doesn't drift away from the arrow's point.
    if (type == kBobbingUp || type == kBobbingDown) {
        const engine::Vec2 bob{0, type == kBobbingUp ? kArrowBob : -kArrowBob};
        return engine::Sequence::create(engine::MoveBy::create(kArrowStepSeconds, bob),
                                        engine::MoveBy::create(kArrowStepSeconds, -bob));
    }
    return engine::Sequence::create(engine::FadeIn::create(kArrowStepSeconds),
                                    engine::FadeOut::create(kArrowStepSeconds));
}

// Two hops of 0.3 seconds and a rest of 0.6 make a cycle of 1.2 seconds that ends where it began,
// so it can repeat without drifting.
engine::ActionInterval* fingerBobbing() {
    const engine::Vec2 up{0, kFingerBob};
    return engine::Sequence::create(
        engine::MoveBy::create(kFingerBobSeconds, up), engine::MoveBy::create(kFingerBobSeconds, -up),
        engine::MoveBy::create(kFingerBobSeconds, up), engine::MoveBy::create(kFingerBobSeconds, -up),
        engine::DelayTime::create(kFingerRestSeconds));
}

}  // namespace

void TutorialScript::showCommandWindow(const engine::Dictionary& command) {
    const std::string text = host::textOr(&command, "mes", "");
    // The window is built once and then reused; later commands only replace its text. The button's
    // callback captures this, so the script must still exist when OK is pressed.
    if (!_window) {
        _window = WindowSprite::create();
        _window->getWindowSprite(std::nullopt, text,
                                 dialog::buttonMenu(kOkPicture, kOkPressedPicture,
                                                    [this](engine::Ref* sender) { commandMsgNext(sender); }),
                                 nullptr, nullptr, false);
        _battle.addChild(_window.get(), kWindowZ);
    } else if (_window->bodyLabel) {
        _window->bodyLabel->setString(text);
    }
    const engine::Vec2 point{host::floatOr(&command, "arg2", 0) * kScreenWidth,
                             host::floatOr(&command, "arg3", 0) * kScreenHeight};
    _window->setPosition(point);
    _window->openAction(true);
    // The arrow shares the window's point. Closing the window doesn't remove it; it stays until
    // removeCommandArrow runs.
    setCommandArrow(host::intOr(&command, "arg1", kNoArrow), point);
}

void TutorialScript::commandMsgNext(engine::Ref*) {
    // Close before going on: the next command may be due at once and open this same window again,
    // and a later close would then shut the new message.
    if (_window) _window->closeAction();
    setCommandTimeSchedule();
}

void TutorialScript::setCommandArrow(int type, engine::Vec2 point) {
    if (type == kNoArrow) return;
    engine::Sprite* arrow = engine::Sprite::create(kArrowPicture);
    // Types 2 and 4 are flipped and anchored at their top edge, so the picture hangs below the
    // point; the others stand on it with their bottom edge.
    const bool hangs = type == kBobbingDown || type == kFadingDown;
    arrow->setAnchorPoint({0.5f, hangs ? 1.0f : 0.0f});
    arrow->setFlipY(hangs);
    arrow->setPosition(point);
    arrow->runAction(engine::RepeatForever::create(arrowAnimation(type)));
    _battle.addChild(arrow, kArrowZ);
    // The list is what removeCommandArrow works from; an arrow missing here would stay on the
    // screen. Several arrows can be shown together.
    _arrows->addObject(arrow);
}

void TutorialScript::removeCommandArrow() {
    for (auto arrow = _arrows->rbegin(); arrow != _arrows->rend(); ++arrow)
        static_cast<engine::Node*>(*arrow)->removeFromParent(true);
    // Emptied only after the loop, because removing entries during it would disturb the iteration.
    _arrows->removeAllObjects();
}

engine::Node* TutorialScript::fingerCandidate(engine::Vec2 point) const {
    engine::Node* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    forEachCandidate(_battle, _battle.tapCombat.touchRules().tutorialTargetKind, [&](engine::Node* candidate) {
        const engine::Vec2 offset = candidate->getPosition() - point;
        // The squared distance is enough for comparing: offsets (3, 4) and (6, 0) give 25 and 36,
        // so the first is nearer. The strict comparison below keeps the earlier candidate on a
        // tie.
        const float distance = offset.x * offset.x + offset.y * offset.y;
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    });
    return nearest;
}

bool TutorialScript::fingerHasCandidates() const {
    bool any = false;
    forEachCandidate(_battle, _battle.tapCombat.touchRules().tutorialTargetKind, [&](engine::Node*) { any = true; });
    return any;
}

void TutorialScript::setCommandFingerPoint(engine::Vec2 point) {
    engine::Sprite* finger = _battle.fingerPointer.get();
    engine::Node* target = finger ? fingerCandidate(point) : nullptr;
    // Without a finger sprite or a candidate, the restriction to one target is lifted as well;
    // otherwise taps would stay limited to a target that doesn't exist.
    if (!target) {
        hiddenCommandFinger();
        return;
    }
    TouchRules rules = _battle.tapCombat.touchRules();
    rules.tutorialTarget = target;
    _battle.tapCombat.setTouchRules(rules);
    // An earlier bobbing repeats forever and would go on shifting the finger during the new move.
    finger->stopAllActions();
    // The destination is fixed now, so the finger doesn't follow a target that moves: one at (200,
    // 300) brings it to (210, 300). The endless bobbing can't be a step of a finite sequence, so a
    // callback starts it after the move.
    finger->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFingerMoveSeconds, target->getPosition() + kFingerBesideTarget),
        engine::CallFuncN::create([](engine::Node* node) { node->runAction(engine::RepeatForever::create(fingerBobbing())); })));
}

void TutorialScript::hiddenCommandFinger() {
    if (engine::Sprite* finger = _battle.fingerPointer.get()) {
        finger->setVisible(false);
        finger->stopAllActions();
        finger->setPosition(0, 0);
    }
    // Cleared even when there is no finger sprite, so the limit on taps can't outlast the finger.
    TouchRules rules = _battle.tapCombat.touchRules();
    rules.tutorialTargetKind = 0;
    rules.tutorialTarget.reset();
    rules.tutorialTargetOnly = false;
    _battle.tapCombat.setTouchRules(rules);
}

void TutorialScript::followFinger(engine::Node* gone, engine::Vec2 where) {
    if (!_battle.tapCombat.touchRules().tutorialTargetOnly) return;
    // Checked first, since the finger must go when no candidate is left, whichever object went. If
    // others remain, it moves only when its own target went, to the candidate nearest to where
    // that one was; the loss of another object changes nothing.
    if (!fingerHasCandidates()) hiddenCommandFinger();
    else if (_battle.tapCombat.touchRules().tutorialTarget.get() == gone) setCommandFingerPoint(where);
}
