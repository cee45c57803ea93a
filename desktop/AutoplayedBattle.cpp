/*
 * Turns a script, a seed and a player skill into one battle record by driving a session through
 * the shared loop; a backend installed here stays in the director, so later calls reuse it.
 */
#include "desktop/AutoplayedBattle.h"

#include <ostream>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleLoop.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "engine/backends/RenderBackends.h"
#include "engine/core/Director.h"

namespace desktop {

BattleRecord playAutoplayedBattle(const HostScript& script, int seed, double skill, int frameLimit) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRenderBackend()) {
        const SurfaceSize surface = scriptSurface(script, "the script");
        director->setRenderBackend(engine::createNullBackend(surface.width, surface.height));
        director->setDrawingEnabled(false);
    }
    // The session holds its script by reference, so this seeded copy has to outlive it.
    HostScript seeded = script;
    seeded.settings.seed = seed;
    // With no buffer behind it, the stream discards whatever is written.
    std::ostream nowhere(nullptr);
    BattleSession session(seeded, nowhere);
    session.start(kRunFrameStep);
    AutoPlayer player(session.seed(), skill);
    BattleRecord record = playOneBattle(session, &player, frameLimit);
    session.finish();
    return record;
}

}  // namespace desktop
