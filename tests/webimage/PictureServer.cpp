/*
 * Runs an HTTP server on its own thread that answers GET requests from a table of prepared replies
 * and counts them by path. The test thread fills the table with serve() and reads the counters
 * while request handlers run on the HTTP library's threads, so the table, the counters and the
 * stop flag share one mutex. The constructor binds the port before it starts the listener, so
 * url() is usable as soon as it returns. stop() wakes stalled handlers before it joins the
 * listener. The free functions at the end provide a closed port and picture bytes.
 */
#include "PictureServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/Image.h"
#include "support/EngineFixture.h"

namespace webimage_test {

namespace {
using namespace std::chrono_literals;
// Never reached by a passing test: only keeps a broken one from hanging.
constexpr auto kGiveUpAfter = 10s;
}  // namespace

PictureServer::PictureServer() {
    // One request per connection, so that stopping never waits for an idle one.
    _server.set_keep_alive_max_count(1);
    _server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            // A unique_lock, because the stalled branch has to give the mutex up while it waits.
            std::unique_lock lock(_mutex);
            // Counted before the lookup, so a path without a reply counts too, and a test can see
            // a stalled request while it is still waiting.
            ++_requests[request.path];
            auto found = _replies.find(request.path);
            if (found == _replies.end()) {
                response.status = 404;
                return;
            }
            // The reply is copied so that the body can be sent after the mutex is released,
            // whatever serve() puts in the table meanwhile.
            reply = found->second;
            if (reply.kind == Reply::Kind::Stall) {
                // Waiting releases the mutex, so other requests and the counters go on. If the
                // server is already stopping, the predicate holds at once and nothing waits.
                _released.wait_for(lock, kGiveUpAfter, [this] { return _stopping; });
                response.status = 503;
                return;
            }
        }
        response.status = reply.status;
        std::string body(reply.body.begin(), reply.body.end());
        if (reply.kind == Reply::Kind::Whole) {
            response.set_content(body, "application/octet-stream");
            return;
        }
        if (reply.kind == Reply::Kind::Chunked) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [body](size_t offset, httplib::DataSink& sink) {
                                                      constexpr size_t kChunk = 64 * 1024;
                                                      // A body of 150000 bytes goes out as 65536, 65536
                                                      // and 18928 bytes; the next call finds the offset at
                                                      // the end. An empty body is done on the first call.
                                                      if (offset >= body.size()) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      sink.write(body.data() + offset,
                                                                 std::min(kChunk, body.size() - offset));
                                                      return true;
                                                  });
            return;
        }
        // The full length is announced, but of 100 bytes only 50 are sent; the next call comes
        // with offset 50 and fails the transfer.
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;  // closes the connection
                                          sink.write(body.data(), body.size() / 2);
                                          return true;
                                      });
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _listener = std::thread([this] { _server.listen_after_bind(); });
    // Returning only once the listener runs means that a stop() right after construction finds a
    // running server to end.
    auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (!_server.is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
}

PictureServer::~PictureServer() { stop(); }

void PictureServer::serve(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    _replies[path] = std::move(reply);
}

std::string PictureServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string PictureServer::url(const std::string& path) const { return baseUrl() + path; }

int PictureServer::requests(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto found = _requests.find(path);
    return found == _requests.end() ? 0 : found->second;
}

int PictureServer::totalRequests() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [path, count] : _requests) total += count;
    return total;
}

// The flag is set under the mutex so that a handler about to wait cannot miss the wake-up. Stalled
// handlers must be released before the join, which would otherwise wait for them. A second call,
// such as the destructor's after an explicit stop(), finds no joinable thread and does nothing
// more.
void PictureServer::stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    if (_listener.joinable()) {
        _server.stop();
        _listener.join();
    }
}

int refusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and bind() picks a free one, which getsockname() then
    // reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes pngPicture(int width, int height, unsigned colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // The highest byte comes first: 0x30A0FFFF gives red 0x30, green 0xA0, blue 0xFF and alpha
    // 0xFF.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0}) image.pixels.push_back(static_cast<uint8_t>(colour >> shift));
    // The PNG is written to a path, so the bytes take a detour through a temporary file that is
    // removed once it has been read.
    std::string path = ::testing::TempDir() + "picture-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    image.saveToPNG(path);
    Bytes bytes = readBytes(path);
    std::remove(path.c_str());
    return bytes;
}

Bytes jpegPicture() { return readBytes(battle_test::assetRoot() + "/chara_d_icon.jpg"); }

}  // namespace webimage_test
