// The boss skill's display on its enemy: the gauge (a bar or a countdown in
// seconds) and the rings that spread when the skill fires.
#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "combat/EnemyStatusLook.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/base/FormattedText.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/RemoveNodeAction.h"

namespace {

// The bar blinks while the skill runs.
constexpr float kRunningBlinkSeconds = 0.2f;

// The countdown: "SS.T" right-aligned 50 points right of the enemy's centre,
// "sec" after it.
constexpr float kCountdownFontSize = 20;
constexpr float kSecFontSize = 10;
constexpr float kCountdownOffsetX = 50;
constexpr const char* kCountdownFormat = "%02d.%01d";
constexpr const char* kCountdownStartText = "00.0";
constexpr const char* kSecText = "sec";
constexpr engine::Color3B kRunningCountdownColour{255, 0, 0};
constexpr int kCountdownZ = 2;
constexpr int kTenths = 10;

// The start effect: seven rings, one every seventh of a second, each fading
// in and out while it grows tenfold; the holder goes after 2 s.
constexpr const char* kStartRing = "bossskill_startring.jpg";
// Ring 0 starts at once and ring 6 after 6/7 s, about 0.86 s. Each ring then runs for 1 s, so the
// last is done at about 1.86 s, inside the holder's 2 s. More rings, or longer fades, need
// kStartEffectSeconds checked again.
constexpr int kStartRings = 7;
constexpr float kRingFadeInSeconds = 0.8f;
// Fade in and fade out add up to kRingGrowSeconds, so a ring turns transparent just as it reaches
// full size.
constexpr float kRingFadeOutSeconds = 0.2f;
constexpr float kRingGrowSeconds = 1;
constexpr float kRingScale = 10;
constexpr float kRingGrowRate = 2;
constexpr float kStartEffectSeconds = 2;
constexpr int kStartEffectZ = 20;

engine::Vec2 centreOf(const engine::Node& node) {
    engine::Size size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

void EnemyStates::setEnemySkillGeuge_value(float value, bool charging, int form) {
    // A dead enemy or a negative value overrides whatever form was asked for, so both fall through
    // to the default case and hide the gauge.
    if (value < 0 || dead) form = boss_skill_gauge::kNone;
    switch (form) {
        case boss_skill_gauge::kBar:
            showSkillBar(value, charging);
            return;
        case boss_skill_gauge::kCountdown:
            showSkillCountdown(value, charging);
            return;
        default:
            hideSkillGauge();
    }
}

// Does nothing until buildStatusDisplay has made the gauge; the bar is made along with it, so one
// check covers both. The countdown labels are hidden first, so a change of form does not leave
// both on show.
void EnemyStates::showSkillBar(float value, bool charging) {
    if (!skillGauge) return;
    if (secondsLabel) {
        secondsLabel->setVisible(false);
        secLabel->setVisible(false);
    }
    if (charging) {
        // Stopping the blink can leave the bar half faded, so the opacity has to be put back by
        // hand.
        skillGaugeBar->stopAllActions();
        skillGaugeBar->setColor(enemy_status::kSkillGaugeColour);
        skillGaugeBar->setOpacity(255);
    } else {
        skillGaugeBar->setColor(engine::Color3B::white());
        // Called every frame: a blink that runs goes on.
        if (skillGaugeBar->getNumberOfRunningActions() == 0)
            skillGaugeBar->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(kRunningBlinkSeconds), engine::FadeOut::create(kRunningBlinkSeconds))));
    }
    skillGauge->setVisible(true);
    // The bar's scale serves as its length: value 0.5 fills half of the meter's inner width, value
    // 1 all of it. The value is not clamped here, so the caller keeps it within 0 to 1.
    skillGaugeBar->setScaleX((skillGauge->getContentSize().width - enemy_status::kBarInsetTotal) * value);
}

// Works without the bar gauge, since the labels hang on the enemy itself and are built on the
// first call. The bar is hidden, the counterpart of what showSkillBar does to the labels.
void EnemyStates::showSkillCountdown(float seconds, bool charging) {
    if (skillGauge) skillGauge->setVisible(false);
    if (!secondsLabel) buildCountdownLabels();
    const engine::Color3B colour = charging ? engine::Color3B::white() : kRunningCountdownColour;
    secondsLabel->setColor(colour);
    secLabel->setColor(colour);
    // At exactly 0 the labels disappear instead of showing "00.0"; the early return then leaves
    // their old text in place, unseen.
    const bool shown = seconds > 0;
    secondsLabel->setVisible(shown);
    secLabel->setVisible(shown);
    if (!shown) return;
    const int whole = truncateToInt(seconds);
    // Both parts are cut off, not rounded: 7.25 s gives whole 7 and tenths 2 (from 2.5), shown as
    // "07.2". Rounding could turn 7.96 into a tenths value of 10 and break the one-digit field.
    const int tenths = truncateToInt((static_cast<double>(seconds) - whole) * kTenths);
    secondsLabel->setString(engine::formattedText(kCountdownFormat, whole, tenths));
}

// Both labels share one point. The number is anchored at its right edge and "sec" at its left, so
// the number grows leftwards and the unit stays put. They are always made as a pair, which is why
// other methods test secondsLabel alone.
void EnemyStates::buildCountdownLabels() {
    const engine::Vec2 at = centreOf(*this) + engine::Vec2(kCountdownOffsetX, 0);
    secondsLabel = OutlinedLabel::create(kCountdownStartText, kCountdownFontSize);
    secondsLabel->setAnchorPoint(engine::Vec2(1, 0));
    secondsLabel->setPosition(at);
    addChild(secondsLabel, kCountdownZ);
    secLabel = engine::Label::create(kSecText, enemy_status::kLabelFont, kSecFontSize);
    secLabel->setAnchorPoint(engine::Vec2(0, 0));
    secLabel->setPosition(at);
    addChild(secLabel, kCountdownZ);
}

// Hides whichever form exists and stops no actions.
void EnemyStates::hideSkillGauge() {
    if (skillGauge) skillGauge->setVisible(false);
    if (secondsLabel) {
        secondsLabel->setVisible(false);
        secLabel->setVisible(false);
    }
}

// Each call adds a holder of its own, so a second firing does not disturb rings that are still
// spreading.
void EnemyStates::setBossSkillStartEffect() {
    auto* holder = engine::Node::create();
    holder->setPosition(centreOf(*this));
    for (int ring = 0; ring < kStartRings; ++ring) {
        auto* sprite = engine::Sprite::create(kStartRing);
        sprite->setBlendFunc(engine::BlendFunc::additive());
        // Opacity 0 and scale 0 keep a ring unseen while it waits for its turn; the fade and the
        // growth both start from these values.
        sprite->setOpacity(0);
        sprite->setScale(0);
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(ring) / kStartRings),
            engine::Spawn::create(engine::Sequence::create(engine::FadeIn::create(kRingFadeInSeconds),
                                                           engine::FadeOut::create(kRingFadeOutSeconds)),
                                  engine::EaseIn::create(engine::ScaleTo::create(kRingGrowSeconds, kRingScale),
                                                         kRingGrowRate)),
            RemoveNodeAction::create(sprite, true)));
        holder->addChild(sprite);
    }
    // The rings take themselves off; this second timer removes the empty holder, which would
    // otherwise stay on the enemy after each firing.
    holder->runAction(engine::Sequence::create(engine::DelayTime::create(kStartEffectSeconds),
                                               RemoveNodeAction::create(holder, true)));
    addChild(holder, kStartEffectZ);
}
