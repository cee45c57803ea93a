// The battle layer's touch delegates: each event carries one touch, which
// goes to the tap combat; a cancelled touch ends like a lifted finger.
#include "engine/core/TouchDispatcher.h"
#include "quest/QuestBattle.h"

void QuestBattle::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) tapCombat.touchBegan(touches.front()->getLocation());
}

void QuestBattle::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) tapCombat.touchMoved(touches.front()->getLocation());
}

void QuestBattle::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!touches.empty()) tapCombat.touchEnded(touches.front()->getLocation());
}

void QuestBattle::onTouchesCancelled(const std::vector<engine::Touch*>& touches) { onTouchesEnded(touches); }
