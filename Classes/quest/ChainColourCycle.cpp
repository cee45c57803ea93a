// The chain display's rapid colour cycle: the caption and the count label
// turn magenta, yellow and cyan in turn.
#include <iterator>

#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace {
constexpr engine::Color3B kCycleColours[] = {{255, 0, 255}, {255, 255, 0}, {0, 255, 255}};
}  // namespace

void QuestBattle::RengekiEffect_Flash() {
    const engine::Color3B colour = kCycleColours[turn.rengekiFlashColour];
    turn.rengekiFlashColour = (turn.rengekiFlashColour + 1) % static_cast<int>(std::size(kCycleColours));
    if (hud.comboCount) hud.comboCount->setColor(colour);
    if (hud.chargeLabel) hud.chargeLabel->setColor(colour);
}
