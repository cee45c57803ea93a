// Watches one battle of a session and tells what it came to (BattleRecord):
// the figures of its result URL, and what only the session sees, sampled
// after every frame.
#pragma once

#include "desktop/BattleRecord.h"
#include "desktop/BattleSession.h"

namespace desktop {

class BattleWatch {
public:
    // Looks at the running battle after a frame.
    void afterFrame();
    // The battle's record as it stands; call it before nativeEnd tears the
    // battle down.
    BattleRecord record(const BattleSession& session) const;

private:
    int _turns = 0;
    int _stageTurn = 0;
};

}  // namespace desktop
