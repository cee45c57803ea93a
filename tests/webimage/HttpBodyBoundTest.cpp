// The HTTP client bounds the body of every request, whether the server
// announces its length or not.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "PictureServer.h"
#include "WebImageFixture.h"
#include "engine/core/HttpClient.h"

namespace webimage_test {
namespace {

using engine::HttpClient;

class HttpBodyBoundTest : public WebImageTest {
protected:
    // Turns the asynchronous request into a blocking call by running frames until it has settled.
    // A maxBodyBytes of 0 selects the client's default bound; without an answer the result is a
    // default response.
    engine::HttpResponse fetch(const std::string& path, size_t maxBodyBytes = 0) {
        std::optional<engine::HttpResponse> received;
        engine::HttpRequest request;
        request.url = server.url(path);
        request.maxBodyBytes = maxBodyBytes;
        // Bodies of some MiB: more than the fixture's short default allows on a slow machine.
        request.timeout = std::chrono::seconds(10);
        // The callback writes to a local by reference, so it has to run before fetch returns; the
        // wait below sees to that.
        request.completion = [&](const engine::HttpResponse& response) { received = response; };
        HttpClient::shared().send(request);
        EXPECT_TRUE(framesUntilSettled());
        return received.value_or(engine::HttpResponse{});
    }

    PictureServer server;
};

// The bound is inclusive: a body of exactly `bound` bytes arrives whole, one more byte fails it.
// Chunked replies announce no total length, so their excess shows only while the body comes in.
TEST_F(HttpBodyBoundTest, ABodyAboveTheBoundFailsAndIsNotKept) {
    const size_t bound = HttpClient::kDefaultMaxBodyBytes;
    const struct {
        const char* what;
        Reply reply;
        size_t maxBodyBytes;
        bool succeeded;
    } cases[] = {
        {"announced, at the default bound", {200, Bytes(bound, 'a')}, 0, true},
        {"announced, one byte above", {200, Bytes(bound + 1, 'a')}, 0, false},
        {"chunked, at the default bound", {200, Bytes(bound, 'a'), Reply::Kind::Chunked}, 0, true},
        {"chunked, one byte above", {200, Bytes(bound + 1, 'a'), Reply::Kind::Chunked}, 0, false},
        {"a request's own bound", {200, Bytes(101, 'a')}, 100, false},
        {"a request's own bound, chunked", {200, Bytes(101, 'a'), Reply::Kind::Chunked}, 100, false},
        {"an error page above the bound", {404, Bytes(101, 'a')}, 100, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own path, /body0 to /body6, so no reply can be mistaken for an earlier
        // one.
        const std::string path = "/body" + std::to_string(index++);
        server.serve(path, c.reply);
        engine::HttpResponse response = fetch(path, c.maxBodyBytes);
        EXPECT_EQ(response.succeeded, c.succeeded);
        // A failed request has to hand over an empty body, not the part that fitted within the
        // bound.
        EXPECT_EQ(response.body.size(), c.succeeded ? c.reply.body.size() : 0u);
        if (!c.succeeded) {
            // The text pins the failure to the bound; a timeout, or the 404 status in the last
            // case, could otherwise pass for it.
            EXPECT_NE(response.error.find("larger than"), std::string::npos) << response.error;
        }
    }
}

}  // namespace
}  // namespace webimage_test
