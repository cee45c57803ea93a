// The chain display: the " CHARGE" caption with the count of the run's
// chains, the chain gauge that shows the chain timer, and in button-attack
// mode the charge lamps in its place.
#include <string>

#include "engine/actions/Actions.h"
#include "host/HostGlobals.h"
#include "presentation/ChargPoint.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"

namespace {

constexpr float kDisplayCentreX = 320;
constexpr float kGaugeBelowCount = 5;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.05f;

// Takes null, so callers can pass display nodes that were not built.
void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Text, position and the emptied gauge are set before the check of shown, so a hidden display
// already holds the new count. Without both labels nothing happens at all, not even a change of
// the effect schedule.
void TapCombat::ChargeLabelEnable(int count, bool shown, bool pulse) {
    HudNodes& hud = _battle.hud;
    if (!hud.chargeLabel || !hud.comboCount) return;
    hud.comboCount->setString(std::to_string(count) + ' ');
    const float captionWidth = hud.chargeLabel->getContentSize().width;
    hud.comboCount->setPosition(captionWidth, 0);
    // The count is placed in the caption's unscaled units, so both widths are scaled together.
    // Widths 200 and 40 at scale 0.5 give 120, and the caption goes to x = 320 - 60 = 260, which
    // centres the pair.
    const float width = (captionWidth + hud.comboCount->getContentSize().width) * hud.chargeLabel->getScaleX();
    hud.chargeLabel->setPositionX(kDisplayCentreX - width / 2);
    // Emptied on each call; ChainTime_Ref gives the bar its length again from the chain timer.
    if (hud.chainGaugeBar) hud.chainGaugeBar->setScaleX(0);

    if (!shown) {
        _battle.setRengekiEffectSchedule(false);
        hideChainDisplay();
        return;
    }
    if (hud.chainGaugeBack)
        hud.chainGaugeBack->setPosition(hud.comboCount->getContentSize().width * 0.5f, -kGaugeBelowCount);
    // A pulse from the previous chain may still be running; it is stopped so that two scale
    // actions never work on the count together.
    for (OutlinedLabel* label : {hud.chargeLabel, hud.comboCount}) {
        label->stopAllActions();
        label->setVisible(true);
        label->setOpacity(255);
    }
    const bool lamps = buttonAttackMode();
    show(hud.chainGaugeBack, !lamps);
    show(hud.chainGaugeBar, !lamps);
    show(_battle.chargeLamps, lamps);
    // Returns before the plain colours are set, because while the effect schedule runs the colours
    // belong to it.
    if (pulse) {
        hud.comboCount->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                           engine::ScaleTo::create(kPulseSeconds, 1)));
        _battle.setRengekiEffectSchedule(true);
        return;
    }
    _battle.setRengekiEffectSchedule(false);
    // The colour cycle's colours give way to the run's colour again.
    const engine::Color3B plain = lamps ? engine::Color3B::white() : BallSprite::getElementColor(_run.lastTapElement);
    hud.chargeLabel->setColor(plain);
    hud.comboCount->setColor(plain);
}

void TapCombat::hideChainDisplay() {
    HudNodes& hud = _battle.hud;
    for (engine::Node* node : {static_cast<engine::Node*>(hud.chargeLabel), static_cast<engine::Node*>(hud.comboCount),
                               static_cast<engine::Node*>(hud.chainGaugeBack),
                               static_cast<engine::Node*>(hud.chainGaugeBar)})
        show(node, false);
    // The lamps are put out as well as hidden, so the next time they show they do not start with
    // the old charge lit.
    if (_battle.chargeLamps) {
        _battle.chargeLamps->setVisible(false);
        _battle.chargeLamps->lampAllClear();
    }
}

// The bar's scale is the share of the chain time left: 1.5 s of a rengekiTime of 3 gives 0.5. A
// length that is not positive gives an empty bar instead of a division by zero.
void TapCombat::ChainTime_Ref() {
    if (!_battle.hud.chainGaugeBar) return;
    const float length = _battle.tuning.rengekiTime;
    _battle.hud.chainGaugeBar->setScaleX(length > 0 ? _run.chainTimer / length : 0);
}
