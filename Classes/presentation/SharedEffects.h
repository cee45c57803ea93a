// The battle effects that draw on a node the caller names and use nothing
// else of a battle, so that the quest battle and the player-versus-player
// battle both use them. Each builds its nodes, starts their actions and
// returns; the nodes remove themselves when their actions end. A null parent
// or node shows nothing.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace battle_effects {

// A vulcan shot's hit: a turned flash that grows and fades, child of `parent`.
void setBalkanExplosion(engine::Node* parent, engine::Vec2 point);
// The single explosion: a flash and a slower cloud of smoke, children of `parent`.
void setExplosionEvolution(engine::Node* parent, engine::Vec2 point);
// A damage number flying out of `point`, child of `parent`: `direction`
// (degrees, counter-clockwise) turns its flight away from straight up, and
// `scale` sizes it.
void setDamageLabelEffect(engine::Node* parent, engine::Vec2 point, int damage, int element, int direction,
                          float scale);
// Shakes `node` up and down about where it stands for `duration` seconds; a
// shake that still runs is not restarted.
void ShakeSprite(engine::Node* node, float duration);

// The tag of a running shake.
inline constexpr int kShakeActionTag = 909;

}  // namespace battle_effects
