// The host's message-box request: (message, title), fire and forget.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
public:
    using Sink = std::function<void(const std::string& title, const std::string& message)>;
    struct Entry {
        std::string title;
        std::string message;
    };

    // Installs the host's sink; null restores the default, which shows nothing.
    static void setSink(Sink sink);
    // Hands the request to the sink, and records it while recording is on.
    static void show(const std::string& message, const std::string& title);
    // Recording (for tests and tools) is off by default: a host's process
    // shows commands for as long as it lives, and the record would only grow.
    static void setRecording(bool on);
    static const std::vector<Entry>& recorded();
    static void clearRecorded();
};

}  // namespace engine
