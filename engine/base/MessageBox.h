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
    // Every request is recorded (for tests and tools) and handed to the sink.
    static void show(const std::string& message, const std::string& title);
    static const std::vector<Entry>& recorded();
    static void clearRecorded();
};

}  // namespace engine
