// The boss stage's pinch music: once the last enemy left alive is down to a
// fifth of its hit points, the music fades over to the pinch theme, once
// per boss stage.
#include "combat/EnemyStates.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {
constexpr double kPinchShare = 0.2;
constexpr int kPinchMusic = 1000;
}  // namespace

void QuestBattle::LowHPCheck() {
    if (!phase.bossPinchMusicArmed) return;
    const EnemyStates* survivor = nullptr;
    int alive = 0;
    for (engine::Ref* object : *enemies) {
        const auto* enemy = static_cast<const EnemyStates*>(object);
        if (enemy->dead) continue;
        survivor = enemy;
        ++alive;
    }
    if (alive != 1 || !(survivor->hp / survivor->hpMax <= kPinchShare)) return;
    if (sound) sound->ChangeBGM_FadeOut(kPinchMusic);
    phase.bossPinchMusicArmed = false;
}
