// The turn time display at the top of the screen, its flash when time runs
// short, and the remaining-count display that replaces it on a stage of
// mini-bosses only.
#include <charconv>
#include <string>
#include <string_view>

#include "combat/EnemyStates.h"
#include "engine/base/FormattedText.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "quest/TimeText.h"

namespace {

// The label has two digits, so only the last two digits of the count are shown: 7 becomes "07" and
// 123 becomes "23".
constexpr int kRemainingCountModulo = 100;

using engine::formattedText;

void setShown(engine::Node* node, uint8_t opacity, bool visible) {
    if (!node) return;
    node->setOpacity(opacity);
    node->setVisible(visible);
}

void setNodeOpacity(engine::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void setNodeVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// `prefix`, then `value` (not negative) with at least `digits` digits, as
// printf's "%0*d" writes it; by hand, since the clock shows it every frame.
// The clock asks for the same text for several frames: a label is given a
// text only when it shows another one.
void showNumber(OutlinedLabel* label, std::string_view prefix, int value, int digits) {
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, value);
    const auto length = static_cast<size_t>(written.ptr - number);
    char text[32];
    size_t size = prefix.copy(text, prefix.size());
    for (size_t pad = length; pad < static_cast<size_t>(digits); ++pad) text[size++] = '0';
    for (size_t i = 0; i < length; ++i) text[size++] = number[i];
    const std::string_view shown(text, size);
    if (label->getString() != shown) label->setString(std::string(shown));
}

}  // namespace

// Paints the colour that timeFlashState asks for and then inverts the flag, so successive calls
// alternate white and red. Every call also switches the flash schedule on, so a caller that wants
// a single repaint must switch it off afterwards.
void QuestBattle::timeFlash(bool) {
    setTimeFlashSchedule(true);
    const bool white = phase.timeFlashState;
    const engine::Color3B colour = white ? engine::Color3B::white() : engine::Color3B::red();
    // The two signs get opposite opacities, so one replaces the other at each flash.
    setNodeOpacity(hud.enemyAttackSign, white ? 255 : 0);
    setNodeOpacity(hud.enemyAttackSignRed, white ? 0 : 255);
    if (hud.dangerBeam) hud.dangerBeam->setColor(colour);
    phase.timeFlashState = !phase.timeFlashState;
    for (OutlinedLabel* label : {hud.turnSeconds, hud.turnTenths}) {
        if (!label) continue;
        label->setColor(colour);
        label->edge()->setColor(engine::Color3B::black());
    }
}

void QuestBattle::showTurnTime(float seconds) {
    if (!hud.turnSeconds || !hud.turnTenths) return;
    showNumber(hud.turnSeconds, "", wholeSeconds(seconds), 2);
    showNumber(hud.turnTenths, ".", tenthsDigit(seconds), 1);
    hud.turnTenths->setPosition(hud.turnSeconds->getPositionX() + hud.turnSeconds->getContentSize().width,
                                hud.turnSeconds->getPositionY());
}

void QuestBattle::labelShowJudge() {
    // Bosses and ordinary party enemies fight on the clock.
    const int clockedEnemies = enemyTypeCount(stage.partyId, enemy_type::kBoss) +
                               enemyTypeCount(stage.partyId, enemy_type::kPartyEnemy);
    // One boss or party enemy is enough to keep the clock, however many mini-bosses the stage also
    // has. With neither kind the count is shown, even when it is 0.
    if (clockedEnemies > 0) {
        phase.miniBossStage = false;
        hiddenMiniBossLabel();
        return;
    }
    phase.miniBossStage = true;
    phase.miniBossesLeft = enemyTypeCount(stage.partyId, enemy_type::kMiniBoss);
    setMiniBossLabel(phase.miniBossesLeft);
    hiddenTimeLabel();
}

void QuestBattle::setMiniBossLabel(int count) {
    if (hud.remainingCount) hud.remainingCount->setString(formattedText("%02d", count % kRemainingCountModulo));
}

void QuestBattle::hiddenTimeLabel() {
    setShown(hud.remainingCount, 255, true);
    setShown(hud.nokori, 255, true);
    setNodeOpacity(hud.turnSeconds, 0);
    setNodeOpacity(hud.turnTenths, 0);
    // The signs are hidden by visibility because timeFlash rewrites their opacity and would bring
    // them back. It never touches the opacity of the time labels, so zero opacity is enough for
    // those.
    setNodeVisible(hud.enemyAttackSign, false);
    setNodeVisible(hud.enemyAttackSignRed, false);
}

void QuestBattle::hiddenMiniBossLabel() {
    setShown(hud.remainingCount, 0, false);
    setShown(hud.nokori, 0, false);
    setNodeOpacity(hud.turnSeconds, 255);
    setNodeOpacity(hud.turnTenths, 255);
    // White sign opaque and red sign transparent is the same pair that timeFlash sets in its white
    // state.
    setShown(hud.enemyAttackSign, 255, true);
    setShown(hud.enemyAttackSignRed, 0, true);
}
