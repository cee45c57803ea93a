#include "engine/core/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/backends/HttpBackends.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
constexpr const char* kFrameStartKey = "engine.HttpClient";
}

HttpClient& HttpClient::shared() {
    // Never destroyed, like the director; the exit hook only joins the worker.
    static HttpClient* client = [] {
        auto* created = new HttpClient();
        std::atexit([] { shared()._backend.reset(); });
        return created;
    }();
    return *client;
}

void HttpClient::send(const HttpRequest& request) {
    if (!_backend) _backend = makeCurlHttpBackend(_completions);
    // Registered on every send: cheap, and it survives whoever replaced the handlers.
    Director::getInstance()->setFrameStartHandler(kFrameStartKey, [] { shared().dispatchCompletions(); });

    uint64_t requestId = ++_lastRequestId;
    _unfinished.emplace(requestId, Unfinished{request.target, request.completion, request.tag});

    HttpTransfer transfer;
    transfer.requestId = requestId;
    transfer.url = request.url;
    bool ownTimeout = request.timeout > std::chrono::milliseconds::zero();
    transfer.totalTimeout = ownTimeout ? request.timeout : _defaultTimeout;
    transfer.connectTimeout = std::min(kDefaultConnectTimeout, transfer.totalTimeout);
    transfer.maxBodyBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : kDefaultMaxBodyBytes;
    _backend->submit(std::move(transfer));
}

void HttpClient::setDefaultTimeout(std::chrono::milliseconds total) {
    _defaultTimeout = total > std::chrono::milliseconds::zero() ? total : kDefaultTotalTimeout;
}

void HttpClient::dispatchCompletions() {
    for (HttpCompletion& finished : _completions.takeAll()) {
        auto found = _unfinished.find(finished.requestId);
        if (found == _unfinished.end()) continue;
        // Taken out first: the completion may send requests (and so change the table).
        Unfinished request = std::move(found->second);
        _unfinished.erase(found);
        finished.response.tag = std::move(request.tag);
        if (request.completion) request.completion(finished.response);
        // `request` goes out of scope here, releasing the target after its completion ran.
    }
}

void HttpClient::reset() {
    _backend.reset();
    _completions.takeAll();
    // Swapped out before the targets are released, in case one sends from its destructor.
    std::map<uint64_t, Unfinished> dropped;
    dropped.swap(_unfinished);
}

}  // namespace engine
