#include "desktop/BattleLoop.h"

#include "desktop/BattleWatch.h"

namespace desktop {

BattleRecord playOneBattle(BattleSession& session, AutoPlayer* player, int frameLimit, const FrameHooks& hooks) {
    BattleWatch watch;
    while (!session.ended() && session.frame() < frameLimit) {
        const int frame = session.frame();
        const std::vector<Touch> touches = player ? player->touchesBeforeFrame() : std::vector<Touch>{};
        if (hooks.beforeFrame) hooks.beforeFrame(frame, touches);
        session.runFrame(touches);
        // No frame ran: the battle never started, or it ended before the frame.
        if (session.frame() == frame) break;
        watch.afterFrame();
        if (hooks.afterFrame) hooks.afterFrame(frame);
    }
    return watch.record(session);
}

}  // namespace desktop
