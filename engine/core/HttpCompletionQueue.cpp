/*
 * Collects finished transfers under a mutex until the consumer takes the whole batch.
 */
#include "engine/core/HttpCompletionQueue.h"

#include <utility>

namespace engine {

void HttpCompletionQueue::push(HttpCompletion completion) {
    std::lock_guard lock(_mutex);
    _completions.push_back(std::move(completion));
}

std::vector<HttpCompletion> HttpCompletionQueue::takeAll() {
    std::vector<HttpCompletion> taken;
    std::lock_guard lock(_mutex);
    // Swapping empties the queue under a brief lock; the caller then works through the batch
    // without blocking push.
    taken.swap(_completions);
    return taken;
}

size_t HttpCompletionQueue::size() const {
    std::lock_guard lock(_mutex);
    return _completions.size();
}

}  // namespace engine
