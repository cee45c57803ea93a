// An asynchronous GET request and the response its completion receives.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

struct HttpResponse {
    // The transfer completed with a 2xx status.
    bool succeeded = false;
    // The HTTP status; 0 when no answer arrived (refused, timed out, bad URL).
    long responseCode = 0;
    // The answer's bytes, also for a non-2xx status; empty when the transfer itself failed.
    std::vector<unsigned char> body;
    // Why the request failed; empty on success.
    std::string error;
    // The request's tag.
    std::string tag;
};

struct HttpRequest {
    // An http:// or https:// URL; other schemes fail, and redirects are not followed.
    std::string url;
    // Free text handed back in the response.
    std::string tag;
    // Runs on the main thread at the start of the frame after the transfer finished.
    std::function<void(const HttpResponse&)> completion;
    // Retained from `send` until the completion has run.
    Ref* target = nullptr;
    // Limit for the whole transfer; zero uses the client's default.
    std::chrono::milliseconds timeout{0};
    // Largest body accepted; zero uses the client's default. A longer body
    // fails the transfer and is not kept.
    size_t maxBodyBytes = 0;
};

}  // namespace engine
