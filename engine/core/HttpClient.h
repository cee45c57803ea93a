// Asynchronous HTTP GET with completions delivered on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/HttpBackend.h"
#include "engine/core/HttpCompletionQueue.h"
#include "engine/core/HttpRequest.h"

namespace engine {

// Transfers run on the libcurl backend's worker thread; their completions
// wait in a queue and run at the start of the next frame (a director
// frame-start handler), on the main thread, in the order the transfers
// finished. A request's target is retained from `send`
// until its completion has run and is released on the main thread, so
// neither Director::reinit() nor end() leaves a completion pointing at a
// destroyed object.
//
// `reset` drops every request that has not completed: its completion never
// runs and its target is released. At process exit only the worker is
// stopped; targets still waiting are not released while other singletons
// are being torn down.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{30'000};
    // Bodies above this size fail, for every request that sets no limit of
    // its own, so that no server can make the client hold an unbounded body.
    static constexpr size_t kDefaultMaxBodyBytes = size_t{4} << 20;

    static HttpClient& shared();

    // Starts a GET (main thread).
    void send(const HttpRequest& request);
    // The limit for a whole transfer of a request that sets none (above 0;
    // other values restore kDefaultTotalTimeout). The connection limit never
    // exceeds it. Applies to requests sent afterwards.
    void setDefaultTimeout(std::chrono::milliseconds total);
    std::chrono::milliseconds getDefaultTimeout() const { return _defaultTimeout; }
    // Runs the completions of every finished transfer; the frame-start handler calls it.
    void dispatchCompletions();
    // Finished transfers whose completions wait for the next frame.
    size_t waitingCompletionCount() const { return _completions.size(); }
    // Requests sent whose completions have not run yet.
    size_t unfinishedRequestCount() const { return _unfinished.size(); }

    // Stops the worker and drops every unfinished request (see above). The
    // next `send` starts a fresh backend.
    void reset();

private:
    struct Unfinished {
        RefPtr<Ref> target;
        std::function<void(const HttpResponse&)> completion;
        std::string tag;
    };

    HttpClient() = default;
    ~HttpClient() = default;

    HttpCompletionQueue _completions;
    // Declared after the queue it pushes to, so it is stopped first.
    std::unique_ptr<HttpBackend> _backend;
    std::map<uint64_t, Unfinished> _unfinished;
    uint64_t _lastRequestId = 0;
    std::chrono::milliseconds _defaultTimeout = kDefaultTotalTimeout;
};

}  // namespace engine
