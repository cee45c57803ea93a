// The party attack's own state beside the turn's flags: the finishing blow,
// the weak-hit ring's turn and the drops granted in the current party.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

struct AttackState {
    // The attack of this turn is predicted to kill the first enemy.
    bool finisher = false;
    // The finishing blow's slow motion paused the music; the attack's end resumes it.
    bool finisherMusicPaused = false;
    // Rotation of the weak-element ring, radians; advanced per weak hit.
    float weakHitAngle = 0;
    // Enemies of the current party whose drop was granted.
    engine::RefPtr<engine::Array> droppedEnemies = engine::Array::create();
};
