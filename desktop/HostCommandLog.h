// The desktop host's end of the host command channel: every command the
// module sends is written as one JSON line {"frame":N,"title":"...","message":"..."}.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>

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
    // The URL of the last "setResultUrl", empty before one.
    const std::string& resultUrl() const { return _resultUrl; }
    // A new battle: no "endActivity" and no result URL yet, frame 0.
    void startBattle();
    // Told of each command word after it is written, with its frame.
    void setListener(std::function<void(const std::string& title, int frame)> listener) {
        _listener = std::move(listener);
    }

private:
    std::ostream& _out;
    int _frame = 0;
    bool _endActivitySent = false;
    std::string _resultUrl;
    std::function<void(const std::string&, int)> _listener;
};

}  // namespace desktop
