// Records a session of a host script as a new host script: the same
// settings and calls, the script's own input events and the touches the
// session got, by battle and frame, the script's replies, and the point where
// each battle stopped. `battle run` replays it to the same host commands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "desktop/HostScript.h"
#include "desktop/Touches.h"

namespace desktop {

// The script as a recorded session must play it: a frame step that depends
// on the wall clock cannot be replayed, so a script without a fixed one gets
// `fixedFrameStep`.
HostScript withFixedFrameStep(const HostScript& script, float fixedFrameStep);

// Refuses, with a UsageError, a recording file that cannot be written, before
// the session starts: the script being played itself, a directory, a file in
// a folder that does not exist.
void checkRecordFile(const std::string& record, const std::string& script);

// Writes the recording into `file` and says so on `err` ("battle: recorded N
// frames into FILE"), with the --frames that its replay needs when that is
// more than `battle run` plays by default: `replayFrames`, the frames the
// longest battle tried (one more than it ran when its last touches ended it).
// Returns the exit status: 1 when the file cannot be written.
int saveRecording(const HostScript& recorded, const std::string& file, int frames, int replayFrames, std::ostream& err);

class SessionRecorder {
public:
    // Records a session that plays `script` (already given a fixed frame step).
    explicit SessionRecorder(const HostScript& script);

    // The touches handed to the session before frame `frame` of the current battle.
    void touchesBeforeFrame(int frame, const std::vector<Touch>& touches);

    // The current battle stopped before `nextFrame`, as in recording(); the
    // touches that follow belong to the script's next battle.
    void battleStopped(int nextFrame, bool ended);

    // The session as a host script, its current battle stopped before
    // `nextFrame`. Unless a battle had ended by itself (`ended`), the
    // recording ends it where it stopped with nativeEnd, as the session did.
    // The script's events after that point are left out; those of battles
    // the session never reached are kept.
    HostScript recording(int nextFrame, bool ended) const;

private:
    struct Stop {
        int nextFrame = 0;
        bool ended = false;
    };

    const HostScript& _script;
    std::vector<InputEvent> _touches;
    // Where the battles before the current one stopped.
    std::vector<Stop> _stops;
};

}  // namespace desktop
