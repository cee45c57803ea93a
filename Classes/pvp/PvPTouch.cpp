// The player's finger: it picks a living rival to rain volleys on, follows
// the finger onto another one, and lets go when the finger lifts.
#include "pvp/PvPBattle.h"

namespace {
// A finger that finds a rival with the volleys ready waits this long for the first.
constexpr float kFirstVolleyDelay = 0.3f;
}  // namespace

PvPChara* PvPBattle::rivalAt(engine::Vec2 point) const {
    for (const engine::RefPtr<PvPChara>& rival : rivalCharas) {
        if (!rival->isInScene() || !(rival->hp > 0)) continue;
        if (rival->getIcon()->boundingBox().containsPoint(point) || rival->boundingBox().containsPoint(point))
            return rival.get();
    }
    return nullptr;
}

void PvPBattle::chooseTarget(engine::Touch* touch) {
    PvPChara* rival = rivalAt(convertToNodeSpace(touch->getLocation()));
    if (!rival) return;
    touchTarget = rival;
    if (balkanTimer <= 0) balkanTimer += kFirstVolleyDelay;
}

bool PvPBattle::onTouchBegan(engine::Touch* touch) {
    if (!touchTarget) chooseTarget(touch);
    return true;
}

void PvPBattle::onTouchMoved(engine::Touch* touch) { chooseTarget(touch); }

void PvPBattle::onTouchEnded(engine::Touch*) { touchTarget.reset(); }

void PvPBattle::onTouchCancelled(engine::Touch*) {}
