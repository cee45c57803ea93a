// An image server on the loopback interface for the remote image tests:
// every path answers as the test set it up, and every request is counted.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webimage_test {

using Bytes = std::vector<unsigned char>;

// How a path answers.
struct Reply {
    enum class Kind {
        Whole,      // the status and the whole body
        Stall,      // nothing until the server stops
        Truncated,  // announces the body's length, sends half of it, then closes
        Chunked,    // the whole body in chunks, its length never announced
    };
    int status = 200;
    Bytes body;
    Kind kind = Kind::Whole;
};

class PictureServer {
public:
    // Listens on 127.0.0.1 at a free port; paths without a reply answer 404.
    PictureServer();
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    void serve(const std::string& path, Reply reply);
    std::string url(const std::string& path) const;
    // The server's address, the image server base URL of the tests.
    std::string baseUrl() const;
    int requests(const std::string& path) const;
    int totalRequests() const;
    // Stops listening (later requests are refused) and releases stalled answers.
    void stop();

private:
    httplib::Server _server;
    std::thread _listener;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::map<std::string, Reply> _replies;
    std::map<std::string, int> _requests;
};

// A loopback port nothing listens on.
int refusedPort();
// The bytes of a file; empty when it cannot be read.
Bytes readBytes(const std::string& path);
// A PNG picture of the given size, every pixel the given RGBA colour.
Bytes pngPicture(int width, int height, unsigned colour);
// A JPEG picture of the asset pack (96 x 96).
Bytes jpegPicture();
inline constexpr int kJpegPictureSide = 96;

}  // namespace webimage_test
