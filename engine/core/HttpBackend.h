// What an HTTP backend does for the HTTP client: run GETs off the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// One GET as the backend sees it: plain data only, nothing reference counted.
struct HttpTransfer {
    uint64_t requestId = 0;
    std::string url;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
    size_t maxBodyBytes = 0;
};

// A backend is made with the client's completion queue and pushes exactly one
// completion per submitted transfer onto it, from its worker thread, unless
// it is destroyed first: destruction aborts the transfers still running
// (their completions are never pushed) and joins the worker.
class HttpBackend {
public:
    HttpBackend() = default;
    HttpBackend(const HttpBackend&) = delete;
    HttpBackend& operator=(const HttpBackend&) = delete;
    virtual ~HttpBackend() = default;

    // Starts the transfer and returns at once (main thread).
    virtual void submit(HttpTransfer transfer) = 0;
};

}  // namespace engine
