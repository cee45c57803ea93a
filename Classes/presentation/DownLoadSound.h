// One voice download in flight: fetches the file, stores it in the remote
// cache and plays it through the sound manager that asked for it.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
struct HttpResponse;
}

class Sound;

class DownLoadSound : public engine::Ref {
public:
    // The owner keeps the download in its pending table; it clears `owner`
    // when it goes away first.
    static DownLoadSound* create(Sound* owner);

    // Records the URL and its cache file and starts the request.
    void initWithURL(const std::string& voiceUrl);
    // Sends the GET; the request keeps this object alive until it completes.
    void loadEffect();
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    bool makeCacheDirectory() const;

    std::string url;
    std::string cachePath;
    Sound* owner = nullptr;

private:
    DownLoadSound() = default;
};
