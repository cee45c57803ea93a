// engine::HttpBackend on libcurl's multi interface, driven by one worker thread.
#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/HttpBackends.h"
#include "engine/core/HttpCompletionQueue.h"

namespace engine {

namespace {

// The worker sleeps at most this long when nothing happens; new work and
// shutdown wake it at once.
constexpr int kIdleWaitMs = 1000;

// A transfer in progress; owned by the worker thread alone.
struct RunningTransfer {
    // Each of these lives behind a unique_ptr until curl has let go of the easy handle: curl holds
    // plain pointers to the struct and to its error buffer, so neither may move or go away while
    // the transfer runs.
    uint64_t requestId = 0;
    CURL* easy = nullptr;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    // Grows only in appendBody, which keeps its size at or below maxBodyBytes.
    std::vector<unsigned char> body;
    char error[CURL_ERROR_SIZE] = {};
};

// Keeps the bytes while the body stays within its limit; past it, answering
// with fewer bytes than given makes curl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    // curl calls this on the worker thread, from inside curl_multi_perform, with the pointer that
    // configure set as CURLOPT_WRITEDATA.
    auto* transfer = static_cast<RunningTransfer*>(user);
    size_t length = size * count;
    // Compares with the room left, which cannot wrap because the body never exceeds its limit.
    // With a limit of 10 and 8 bytes held, 3 more are refused (3 > 2) and 2 more are kept.
    if (length > transfer->maxBodyBytes - transfer->body.size()) {
        // curl will report only a write error, so this flag tells responseOf the real reason.
        transfer->bodyTooLarge = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + length);
    return length;
}

// Stops at the first option curl refuses. The error buffer is set first, so that curl can describe
// later failures in it. curl copies the URL string, but `running` is kept by address and must
// outlive the easy handle.
bool configure(CURL* easy, const HttpTransfer& transfer, RunningTransfer& running) {
    // curl_easy_setopt is variadic and converts nothing: each value must already have the type its
    // option reads, hence the 1L and the casts to long and curl_off_t below.
    auto set = [easy](CURLoption option, auto value) { return curl_easy_setopt(easy, option, value) == CURLE_OK; };
    return set(CURLOPT_ERRORBUFFER, running.error) && set(CURLOPT_URL, transfer.url.c_str()) &&
           set(CURLOPT_PROTOCOLS_STR, "http,https") && set(CURLOPT_PROXY, "") && set(CURLOPT_NOSIGNAL, 1L) &&
           set(CURLOPT_FOLLOWLOCATION, 0L) &&
           set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeout.count())) &&
           set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.totalTimeout.count())) &&
           set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes)) &&
           set(CURLOPT_WRITEFUNCTION, appendBody) && set(CURLOPT_WRITEDATA, &running);
}

// Needs the easy handle still alive, and empties the body of `running` when the response carries
// it. The size check comes first, because a body cut off by appendBody also arrives with a failing
// result. Redirects are not followed, so a 302 ends as an error with its body, just as a 404 does.
HttpResponse responseOf(RunningTransfer& running, CURLcode result) {
    HttpResponse response;
    curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    if (running.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the body is larger than " + std::to_string(running.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // curl does not fill the buffer for every failure; the general text for the code then
        // stands in.
        response.error = running.error[0] ? running.error : curl_easy_strerror(result);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.error = "the server answered with status " + std::to_string(response.responseCode);
        response.body = std::move(running.body);
    } else {
        response.succeeded = true;
        response.body = std::move(running.body);
    }
    return response;
}

HttpCompletion failure(uint64_t requestId, std::string error) {
    HttpCompletion completion;
    completion.requestId = requestId;
    completion.response.error = std::move(error);
    return completion;
}

// Requests go to the worker through _submitted, answers come back through _completions. A request
// gets one completion, whether it finished, failed or could not start, unless shutdown comes
// first.
class CurlHttpBackend final : public HttpBackend {
public:
    explicit CurlHttpBackend(HttpCompletionQueue& completions);
    ~CurlHttpBackend() override;
    void submit(HttpTransfer transfer) override;

private:
    void run();
    void start(const HttpTransfer& transfer);
    void collectFinished();

    HttpCompletionQueue& _completions;
    // Must stay declared before _multi: members are initialised in this order, and _multi's
    // initialiser reads it.
    const bool _curlReady;
    // Created before the worker starts and cleaned up after it is joined; the
    // main thread only calls curl_multi_wakeup on it, which curl allows.
    CURLM* const _multi;

    std::mutex _mutex;
    std::vector<HttpTransfer> _submitted;  // guarded by _mutex
    bool _stopping = false;                // guarded by _mutex

    // Worker thread only.
    std::map<CURL*, std::unique_ptr<RunningTransfer>> _running;

    std::thread _worker;  // last: starts once everything above exists
};

CurlHttpBackend::CurlHttpBackend(HttpCompletionQueue& completions)
    : _completions(completions),
      _curlReady(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK),
      _multi(_curlReady ? curl_multi_init() : nullptr) {
    // Without a multi handle there is no worker, and submit answers each request with a failure
    // itself.
    if (_multi) _worker = std::thread([this] { run(); });
}

CurlHttpBackend::~CurlHttpBackend() {
    if (_multi) {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        // Without the wakeup the join could wait for the rest of the worker's poll, up to
        // kIdleWaitMs.
        curl_multi_wakeup(_multi);
        _worker.join();
        curl_multi_cleanup(_multi);
    }
    if (_curlReady) curl_global_cleanup();
}

void CurlHttpBackend::submit(HttpTransfer transfer) {
    if (!_multi) {
        _completions.push(failure(transfer.requestId, "libcurl could not be initialised"));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _submitted.push_back(std::move(transfer));
    }
    // A wakeup sent while the worker is not polling is not lost: curl makes the next poll return
    // at once.
    curl_multi_wakeup(_multi);
}

void CurlHttpBackend::run() {
    for (;;) {
        std::vector<HttpTransfer> incoming;
        {
            std::lock_guard lock(_mutex);
            // Requests still in _submitted are dropped here too.
            if (_stopping) break;
            // Takes the whole list in one step, so that submit never waits for curl's work.
            incoming.swap(_submitted);
        }
        for (const HttpTransfer& transfer : incoming) start(transfer);
        int stillRunning = 0;
        // Does not block: it moves each transfer as far as it can go now. The waiting is done in
        // the poll below, which ends early on socket activity.
        curl_multi_perform(_multi, &stillRunning);
        collectFinished();
        curl_multi_poll(_multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Shutting down: unfinished transfers are dropped without a completion.
    for (auto& [easy, running] : _running) {
        curl_multi_remove_handle(_multi, easy);
        curl_easy_cleanup(easy);
    }
    _running.clear();
}

void CurlHttpBackend::start(const HttpTransfer& transfer) {
    auto running = std::make_unique<RunningTransfer>();
    running->requestId = transfer.requestId;
    running->maxBodyBytes = transfer.maxBodyBytes;
    running->easy = curl_easy_init();
    if (!running->easy) {
        _completions.push(failure(transfer.requestId, "libcurl could not start a transfer"));
        return;
    }
    if (!configure(running->easy, transfer, *running) || curl_multi_add_handle(_multi, running->easy) != CURLM_OK) {
        std::string error = running->error[0] ? running->error : "libcurl refused the transfer's settings";
        // Cleaned up before `running` is destroyed, since the handle points into it; the message
        // was copied out first.
        curl_easy_cleanup(running->easy);
        _completions.push(failure(transfer.requestId, std::move(error)));
        return;
    }
    CURL* easy = running->easy;
    _running.emplace(easy, std::move(running));
}

void CurlHttpBackend::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out now, because curl_multi_remove_handle below invalidates `message`.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto found = _running.find(easy);
        if (found == _running.end()) continue;
        HttpCompletion completion;
        completion.requestId = found->second->requestId;
        // The order matters: the response is read from the live handle, then the handle goes, and
        // only then the buffers it points to.
        completion.response = responseOf(*found->second, result);
        curl_multi_remove_handle(_multi, easy);
        curl_easy_cleanup(easy);
        _running.erase(found);
        _completions.push(std::move(completion));
    }
}

}  // namespace

std::unique_ptr<HttpBackend> makeCurlHttpBackend(HttpCompletionQueue& completions) {
    return std::make_unique<CurlHttpBackend>(completions);
}

}  // namespace engine
