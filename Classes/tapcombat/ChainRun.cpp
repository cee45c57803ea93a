// The chain run: it starts at the first break, counts the completed chains,
// runs on the chain timer that each completion refills, and ends in slow
// time's end, which hands a run with chains over to the party attack.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "engine/base/Dictionary.h"
#include "host/MasterDataLookup.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

constexpr int kTargetMarkSound = 22;
constexpr float kLeastCounterValue = 1.5f;

void tint(engine::Node* node, engine::Color3B colour) {
    if (node) node->setColor(colour);
}

void tintLabel(OutlinedLabel* label, int element) {
    if (!label) return;
    label->setColor(BallSprite::getElementColor(element));
    label->edge()->setColor(BallSprite::getElementColor_Edge(element));
}

}  // namespace

// Colours the display for the run's element, except in button-attack mode, where ChargeLabelEnable
// makes the labels white. The zero count is shown only while no chain has been counted, so a later
// call cannot overwrite a running count with 0.
void TapCombat::ChainStart(int element, bool show) {
    if (!buttonAttackMode()) {
        const HudNodes& hud = _battle.hud;
        tintLabel(hud.chargeLabel, element);
        tintLabel(hud.comboCount, element);
        tint(hud.chainGaugeBar, BallSprite::getElementColor(element));
        tint(hud.chainGaugeBack, BallSprite::getElementColor(element));
    }
    if (_run.rengekiCount == 0) ChargeLabelEnable(0, show, false);
}

// Clears the flag only. The callers here follow it with SlowEnd, which does the rest of the
// ending.
void TapCombat::ChainEnd() { _run.chainActive = false; }

// Runs the chain timer down and ends the run when it reaches 0 or less. In button-attack mode time
// does not end a run; buttonAttack does.
void TapCombat::doChainPhase(float dt) {
    if (buttonAttackMode()) return;
    _run.chainTimer -= dt;
    if (_run.chainTimer > 0) return;
    _run.hitCount = 0;
    ChainEnd();
    const bool accepted = _run.rengekiCount > 0;
    _battle.setMissOrAcceptLabelEffect(accepted, accepted);
    SlowEnd();
}

void TapCombat::SlowStart(bool, bool show, int element) {
    const float chains = 1 + _battle.chainCountBonus(element);
    _run.rengekiCount += static_cast<int>(std::trunc(chains));
    // Needs the count just raised, since the table entry is chosen by it.
    Rengeki_CounterUpCheck(_run.rengekiCount);
    _run.maxRengeki = std::max(_run.maxRengeki, _run.rengekiCount);
    ChargeLabelEnable(_run.rengekiCount, show, buttonAttackMode());
    _battle.reLoadAllPower();
    if (!buttonAttackMode() || _run.rengekiCount <= 0) return;

    // Worked out once, so all enemies marked by this completion show the same element.
    const int target = getMostPowerElement();
    auto mark = [&](EnemyStates* enemy) {
        enemy->startTarget(target);
        if (_battle.sound) _battle.sound->Effect(kTargetMarkSound);
    };
    for (engine::Ref* object : *_battle.enemies)
        if (auto* enemy = static_cast<EnemyStates*>(object); enemy->hp > 0) mark(enemy);
    // This list can hold objects that are not EnemyStates, hence the checked cast; those are
    // skipped.
    for (engine::Ref* object : *_miniBosses)
        if (auto* miniBoss = dynamic_cast<EnemyStates*>(object)) mark(miniBoss);
}

// Ends slow time and decides what follows by rengekiCount: above 0 the party attack is switched
// on, otherwise the display is hidden and the attack stays off. The count itself is left as it is;
// completeGroup zeroes it when the next run's first group completes.
void TapCombat::SlowEnd() {
    _run.slowTimer = 0;
    _run.slowActive = false;
    _battle.turn.attackStep = 0;
    if (_battle.hud.chainGaugeBar) _battle.hud.chainGaugeBar->setScaleX(0);
    ChargeLabelEnable(0, false, false);

    if (_run.rengekiCount > 0) {
        _battle.turn.attackActive = true;
        DeleteTapArray_All();
        // Collects the enemy balls already hit, leaving the player's own and the unhit ones out.
        // Deletion waits until the loop is over, so _balls is not changed while it is walked.
        HeldBalls spent;
        for (engine::Ref* object : *_balls) {
            auto* ball = static_cast<BallSprite*>(object);
            if (!ball->hit || ball->playerBall) continue;
            if (ball->chained) sendChainLight(ball, ball->ballElement);
            spent.emplace_back(ball);
        }
        DeleteBallArray(spent, delete_effect::kNone, false, true);
        for (engine::Ref* object : *_battle.enemies)
            if (auto* enemy = static_cast<EnemyStates*>(object); enemy->hp > 0) enemy->setPosition(enemy->homePosition);
    } else {
        hideChainDisplay();
        _battle.setMissOrAcceptLabelEffect(false, false);
        _battle.turn.attackActive = false;
    }
    _battle.allEnemyTargetEnd();
    TapBallAllDelete(nullptr);
    _battle.turn.speedChangeActive = false;
}

// Raises the run's counter rate from the stage's table and returns true only when it rose. With
// keys "3", "5" and "10", a count of 7 picks "5". The chosen entry is final: if its value is no
// higher than the present rate, smaller counts are not tried.
bool TapCombat::Rengeki_CounterUpCheck(int count) {
    if (host::intOr(host::firstRecord(_battle.stages.get()), "verocity_counter_flag", 0) == 0) return false;
    const engine::Dictionary* config = host::firstRecord(_battle.gameConfig.get());
    const auto* table = config ? config->get<engine::Dictionary>("verocity_counter") : nullptr;
    if (!table || table->count() == 0) return false;
    // The entry of the largest count from `count` down to 0 that the table
    // spells as a decimal ("%d") and that holds a value; found by the keys, so
    // a huge count costs no more than a small one.
    const engine::Dictionary* best = nullptr;
    int bestCount = -1;
    for (const auto& [key, object] : table->items()) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(object);
        int n = 0;
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), n);
        // Comparing the number written back with the key refuses spellings that from_chars would
        // accept in part or in another form: "05" and "5x" both parse as 5 but differ from "5".
        if (!entry || !host::hasKey(entry, "value") || parsed.ec != std::errc() || std::to_string(n) != key) continue;
        if (n >= 0 && n <= count && n > bestCount) {
            best = entry;
            bestCount = n;
        }
    }
    if (!best) return false;
    const float value = host::floatOr(best, "value", 0);
    // Written as a negation so that a NaN value is refused too.
    if (!(value > _run.velocityCounterRate)) return false;
    _run.velocityCounterRate = value;
    return true;
}

// The largest of three rates, never below 1.5, so the -1 that a new run starts with cannot come
// through.
float TapCombat::getCounterValue() const {
    return std::max({kLeastCounterValue, _run.velocityCounterRate, _battle.counterRateMax()});
}

// Ends the run at once, by the same steps as the timer's end in doChainPhase but without its label
// effect there. With no chain counted, SlowEnd starts no party attack.
void TapCombat::buttonAttack(engine::Ref*) {
    _targets.holdTargetActive = false;
    _run.hitCount = 0;
    ChainEnd();
    SlowEnd();
}

// Drops the locked target first, so the attack that buttonAttack may switch on does not begin with
// it.
void TapCombat::startCounterAttack() {
    _targets.lockedTargetChosen = false;
    _targets.lockedTarget.reset();
    buttonAttack(nullptr);
}
