// Finished transfers, handed from the HTTP worker thread to the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/HttpRequest.h"

namespace engine {

struct HttpCompletion {
    uint64_t requestId = 0;
    HttpResponse response;
};

// The one structure the worker and the main thread share; every access locks.
class HttpCompletionQueue {
public:
    void push(HttpCompletion completion);
    // Everything queued so far, in the order it finished.
    std::vector<HttpCompletion> takeAll();
    size_t size() const;

private:
    mutable std::mutex _mutex;
    std::vector<HttpCompletion> _completions;
};

}  // namespace engine
