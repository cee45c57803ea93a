// A sprite that shows a local placeholder at once and the picture at a URL
// once it is downloaded, retrying a failed download a bounded number of
// times; a downloaded picture is kept in the on-disk cache (WebCacheUtils),
// from which later sprites of the same URL load it directly.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Sprite.h"
#include "webimage/TextArgument.h"

namespace engine {
struct HttpResponse;
}

class WebSprite : public engine::Sprite {
public:
    // Posted with the sprite as its object when its attempts are used up.
    static constexpr const char* kLoadFailedNotification = "ZQ_CC_SPRITE_LOAD_FAILED";
    static constexpr int kDefaultMaxRetryCount = 3;
    // A larger picture is a failed attempt.
    static constexpr size_t kMaxPictureBytes = size_t{4} << 20;

    // A new autoreleased sprite (see init); null when init fails.
    static WebSprite* createWithURL(const TextArgument& url, const TextArgument& placeholder);

    using engine::Sprite::init;
    // Shows the cached picture of the URL when it decodes; otherwise shows
    // the placeholder and starts the download (a cached file that does not
    // decode is removed first). False only when the placeholder cannot be
    // shown either, or a text is missing.
    bool init(const TextArgument& url, const TextArgument& placeholder);
    // One download attempt, or the failure notification once the attempts
    // are used up. The request keeps the sprite alive until it completes.
    void loadImage();
    // Starts the attempts again.
    void retryLoadRequest();
    // A failed transfer tries again; an empty or undecodable body ends the
    // attempts; a picture is shown, then stored in the cache when the cache
    // folder can be made.
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    // Makes the directory part of the cache path (inside the cache folder).
    bool makeCacheDirectory() const;

    int getMaxRetryCount() const { return maxRetryCount; }
    void setMaxRetryCount(int count) { maxRetryCount = count; }
    int getCurrentRetryCount() const { return currentRetryCount; }
    const std::string& getURL() const { return url; }
    // Empty when the URL has no place in the cache: then nothing is stored.
    const std::string& getCachePath() const { return cachePath; }

private:
    bool initFromCache();

    std::string url;
    std::string cachePath;
    int maxRetryCount = kDefaultMaxRetryCount;
    int currentRetryCount = 0;
};
