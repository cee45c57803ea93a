// The desktop host's end of the host command channel: every command the
// module sends is written as one JSON line {"frame":N,"title":"...","message":"..."}.
#pragma once

#include <ostream>
#include <string>

namespace desktop {

// Installs itself as the message-box sink for its lifetime.
class HostCommandLog {
public:
    explicit HostCommandLog(std::ostream& out);
    ~HostCommandLog();
    HostCommandLog(const HostCommandLog&) = delete;
    HostCommandLog& operator=(const HostCommandLog&) = delete;

    // The frame number written with the commands from now on.
    void setFrame(int frame) { _frame = frame; }
    // Whether the module has asked the host to close the battle ("endActivity").
    bool endActivitySent() const { return _endActivitySent; }

private:
    std::ostream& _out;
    int _frame = 0;
    bool _endActivitySent = false;
};

}  // namespace desktop
