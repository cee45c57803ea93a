// Records a session of a host script as a new host script: the same
// settings and calls, the script's own input events and the touches the
// session got, by frame, the script's replies, and the point where the
// session stopped. `battle run` replays it to the same host commands.
#pragma once

#include <vector>

#include "desktop/HostScript.h"
#include "desktop/Touches.h"

namespace desktop {

// The script as a recorded session must play it: a frame step that depends
// on the wall clock cannot be replayed, so a script without a fixed one gets
// `fixedFrameStep`.
HostScript withFixedFrameStep(const HostScript& script, float fixedFrameStep);

class SessionRecorder {
public:
    // Records a session that plays `script` (already given a fixed frame step).
    explicit SessionRecorder(const HostScript& script);

    // The touches handed to the session before frame `frame`.
    void touchesBeforeFrame(int frame, const std::vector<Touch>& touches);

    // The session as a host script. `nextFrame` is the frame the session
    // stopped before; unless the battle had ended by itself (`ended`), the
    // recording ends the battle there with nativeEnd, as the session did.
    HostScript recording(int nextFrame, bool ended) const;

private:
    const HostScript& _script;
    std::vector<InputEvent> _touches;
};

}  // namespace desktop
