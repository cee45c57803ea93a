// The HTTP client against a real server on the loopback interface.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/HttpClient.h"
#include "support/EngineFixture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// Never reached by a passing test: only keeps a broken one from hanging.
constexpr auto kGiveUpAfter = 10s;

std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every byte value twice, zeros included.
std::vector<unsigned char> binaryBody() {
    // Gives 512 bytes. A body handled as zero-terminated text would come out empty, and one
    // converted as text would change in the upper half of the values.
    std::vector<unsigned char> body;
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 256; ++value) body.push_back(static_cast<unsigned char>(value));
    return body;
}

// A loopback port nothing listens on.
int refusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, which asks the system for a free one; getsockname then
    // reads which it chose. The socket never listens and is closed at once, so a connection to
    // that port is refused.
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Polls on the calling thread about once a millisecond. The condition is tested before the clock,
// so one that already holds returns true without sleeping. It may run many times, and framesUntil
// relies on that to do work in it.
bool waitUntil(const std::function<bool()>& condition) {
    auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Records when it is destroyed and on which thread.
struct Lifetime {
    bool destroyed = false;
    std::thread::id thread;
};

// Writes into a Lifetime owned by the test, which must outlive the probe, so the result can still
// be read once the probe is gone. The recorded thread is the one that dropped the last reference.
class LifetimeProbe : public engine::Ref {
public:
    explicit LifetimeProbe(Lifetime& lifetime) : _lifetime(lifetime) {}
    ~LifetimeProbe() override {
        _lifetime.destroyed = true;
        _lifetime.thread = std::this_thread::get_id();
    }

private:
    Lifetime& _lifetime;
};

// Two sides meet here: the test thread runs frames and completions, while the server answers on
// its own threads. _slowMutex guards the only state both change, the /slow counter and its release
// flag. The client is shared by the whole process, so TearDown resets it.
class HttpClientTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        _server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            std::vector<unsigned char> body = binaryBody();
            res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such picture", "text/plain");
        });
        _server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(url("/text"));
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The count goes up before the wait, and waiting gives up the lock, so slowRequests()
            // can see that the request has arrived while it is still unanswered.
            std::unique_lock lock(_slowMutex);
            ++_slowRequests;
            // The predicate also covers a release that came before the wait began; a bare wait
            // would miss that notification.
            _slowReleased.wait_for(lock, kGiveUpAfter, [this] { return _slowDone; });
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so _port is fixed by the time url() is used.
        // listen_after_bind blocks until the server stops and therefore needs its own thread.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _serverThread = std::thread([this] { _server.listen_after_bind(); });
        ASSERT_TRUE(waitUntil([this] { return _server.is_running(); }));
    }

    void TearDown() override {
        // The client goes first, so unfinished requests are dropped before the server and the
        // director go away. The /slow handlers are released next, because joining the server
        // thread would otherwise wait for them, up to ten seconds. The joinable test covers a
        // SetUp that failed before the thread was started.
        client().reset();
        {
            std::lock_guard lock(_slowMutex);
            _slowDone = true;
        }
        _slowReleased.notify_all();
        if (_serverThread.joinable()) {
            _server.stop();
            _serverThread.join();
        }
        EngineTest::TearDown();
    }

    static HttpClient& client() { return HttpClient::shared(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    int slowRequests() {
        std::lock_guard lock(_slowMutex);
        return _slowRequests;
    }

    // Runs frames until the condition holds.
    bool framesUntil(const std::function<bool()>& condition) {
        // Completions run inside frames, so waiting alone would never deliver one. Each poll runs
        // one frame first and then checks.
        return waitUntil([&] {
            frames(1);
            return condition();
        });
    }

    // Sends the request and runs frames until its completion has run.
    HttpResponse fetch(HttpRequest request) {
        // The request is a copy, so the caller's own is left alone, and a completion it carried is
        // replaced. If none arrives the failure is reported and an empty response returned, so the
        // caller's checks still run.
        std::optional<HttpResponse> received;
        request.completion = [&](const HttpResponse& response) { received = response; };
        client().send(request);
        EXPECT_TRUE(framesUntil([&] { return received.has_value(); })) << "no completion for " << request.url;
        return received.value_or(HttpResponse{});
    }

    HttpResponse fetch(const std::string& address) {
        HttpRequest request;
        request.url = address;
        return fetch(request);
    }

    // Taken while the fixture is built, on the thread that also runs the test body and its frames.
    const std::thread::id _mainThread = std::this_thread::get_id();

private:
    httplib::Server _server;
    std::thread _serverThread;
    int _port = 0;
    std::mutex _slowMutex;
    std::condition_variable _slowReleased;
    int _slowRequests = 0;
    bool _slowDone = false;
};

TEST_F(HttpClientTest, AnswersCarryTheirStatusAndExactBody) {
    struct Case {
        const char* path;
        bool succeeded;
        long code;
        std::vector<unsigned char> body;
    };
    const Case cases[] = {
        {"/text", true, 200, bytes("hello")},
        {"/binary", true, 200, binaryBody()},
        {"/missing", false, 404, bytes("no such picture")},
        {"/moved", false, 302, {}},  // redirects are not followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse response = fetch(url(c.path));
        EXPECT_EQ(response.succeeded, c.succeeded);
        EXPECT_EQ(response.responseCode, c.code);
        EXPECT_EQ(response.body, c.body);
        // The error text must be empty exactly when the request succeeded. The 404 case thus
        // carries both an error and the body the server sent.
        EXPECT_EQ(response.error.empty(), c.succeeded) << response.error;
    }
}

TEST_F(HttpClientTest, TransportFailuresCarryNoStatus) {
    struct Case {
        const char* what;
        std::string url;
        std::chrono::milliseconds timeout;
    };
    // /slow holds its answer for up to ten seconds, so the 200 ms limit passes long before. In all
    // four cases no HTTP answer is received, which the response shows as code 0 with an empty body
    // and an error text.
    const Case cases[] = {
        {"refused port", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/text", 0ms},
        {"server slower than the timeout", url("/slow"), 200ms},
        {"scheme other than http and https", "file:///etc/hostname", 0ms},
        {"malformed URL", "", 0ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.url = c.url;
        request.timeout = c.timeout;
        HttpResponse response = fetch(request);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.responseCode, 0);
        EXPECT_TRUE(response.body.empty());
        EXPECT_FALSE(response.error.empty());
    }
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadAtTheStartOfTheFrameAfterTheTransfer) {
    struct Call {
        std::thread::id thread;
        bool inFrame;
        unsigned frame;
        std::string tag;
    };
    std::vector<Call> calls;
    auto* director = engine::Director::getInstance();
    HttpRequest request;
    request.url = url("/text");
    request.tag = "greeting";
    request.completion = [&](const HttpResponse& response) {
        calls.push_back({std::this_thread::get_id(), director->isInFrame(), director->getTotalFrames(), response.tag});
    };
    client().send(request);

    // Waits without running frames, so the completion has to stay queued however long the transfer
    // has been over.
    ASSERT_TRUE(waitUntil([] { return client().waitingCompletionCount() == 1; }));
    EXPECT_TRUE(calls.empty()) << "the transfer has finished, but no frame has run";
    // Read before the frame runs. If 7 frames have been counted, the completion must also see 7,
    // which shows that it ran before the counter moved on.
    unsigned nextFrame = director->getTotalFrames();
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, _mainThread);
    EXPECT_TRUE(calls[0].inFrame);
    EXPECT_EQ(calls[0].frame, nextFrame) << "runs at the start of the frame, before it is counted";
    EXPECT_EQ(calls[0].tag, "greeting");
    // Further frames would show a completion that was delivered twice.
    frames(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(client().unfinishedRequestCount(), 0u);
}

TEST_F(HttpClientTest, TargetStaysAliveUntilItsCompletionHasRun) {
    Lifetime lifetime;
    bool aliveInCompletion = false;
    bool completed = false;
    HttpRequest request;
    request.url = url("/text");
    // The new object starts with one reference, owned by the test. send() takes another, so the
    // release below leaves one and the probe lives on.
    request.target = new LifetimeProbe(lifetime);
    request.completion = [&](const HttpResponse&) {
        aliveInCompletion = !lifetime.destroyed;
        completed = true;
    };
    client().send(request);
    request.target->release();  // the request now holds the only reference
    EXPECT_FALSE(lifetime.destroyed);

    engine::Director::getInstance()->reinit();  // the scene world is torn down meanwhile
    EXPECT_FALSE(lifetime.destroyed);
    ASSERT_TRUE(framesUntil([&] { return completed; }));
    EXPECT_TRUE(aliveInCompletion);
    // The reference must be gone by the end of the frame that ran the completion, and must be
    // dropped on the main thread, not on a transfer thread.
    EXPECT_TRUE(lifetime.destroyed);
    EXPECT_EQ(lifetime.thread, _mainThread);
}

TEST_F(HttpClientTest, CompletionMaySendTheNextRequest) {
    std::vector<std::string> order;
    // Built before the first request is sent, because that completion captures it by reference and
    // sends it from inside the client's own delivery.
    HttpRequest retry;
    retry.url = url("/text");
    retry.completion = [&](const HttpResponse& response) {
        order.push_back("retry " + std::to_string(response.responseCode));
    };
    HttpRequest first;
    first.url = url("/missing");
    first.completion = [&](const HttpResponse& response) {
        order.push_back("first " + std::to_string(response.responseCode));
        client().send(retry);
    };
    client().send(first);
    ASSERT_TRUE(framesUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first 404", "retry 200"}));
}

TEST_F(HttpClientTest, SlowTransferDoesNotHoldBackOthers) {
    bool slowCompleted = false;
    HttpRequest slow;
    slow.url = url("/slow");
    slow.completion = [&](const HttpResponse&) { slowCompleted = true; };
    client().send(slow);
    // Makes sure the slow transfer is really under way before the next one starts; otherwise the
    // fast one might simply have gone first.
    ASSERT_TRUE(waitUntil([this] { return slowRequests() == 1; }));

    EXPECT_TRUE(fetch(url("/binary")).succeeded);
    // /slow is normally let go only in TearDown. By then the client has been reset, which drops
    // this request, so its completion does not touch the local flag after the test body has ended.
    EXPECT_FALSE(slowCompleted);
}

TEST_F(HttpClientTest, ResetDropsUnfinishedRequestsAndReleasesTheirTargets) {
    Lifetime lifetime;
    bool completed = false;
    HttpRequest request;
    request.url = url("/slow");
    request.target = new LifetimeProbe(lifetime);
    request.completion = [&](const HttpResponse&) { completed = true; };
    client().send(request);
    request.target->release();
    // The server already holds the request, so reset() has to break off a running transfer and not
    // just empty a queue.
    ASSERT_TRUE(waitUntil([this] { return slowRequests() == 1; }));

    client().reset();
    // Checked with no frame in between: the target must be released by the time reset() returns,
    // on the calling thread.
    EXPECT_TRUE(lifetime.destroyed);
    EXPECT_EQ(lifetime.thread, _mainThread);
    EXPECT_EQ(client().unfinishedRequestCount(), 0u);
    frames(3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(fetch(url("/text")).succeeded) << "the next request starts a fresh worker";
}

}  // namespace
