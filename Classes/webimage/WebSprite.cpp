/*
 * Decides at creation whether a sprite starts from the cached picture or from a placeholder plus a
 * download. Init works out the cache path first, since both the cache lookup and the later store
 * use it. Each failed transfer leads back into loadImage, whose counter ends the loop.
 */
#include "webimage/WebSprite.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/NotificationCenter.h"
#include "engine/core/HttpClient.h"
#include "engine/core/TextureCache.h"
#include "webimage/WebCacheUtils.h"
#include "webimage/WebImage.h"

namespace {

// Removes a cached file that cannot be decoded, so that it is downloaded
// again; a directory in its place is left alone.
void removeUndecodableFile(const std::string& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path is itself removed and its
    // target stays.
    if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(path.c_str());
}

}  // namespace

WebSprite* WebSprite::createWithURL(const TextArgument& url, const TextArgument& placeholder) {
    auto* sprite = new WebSprite();
    if (!sprite->init(url, placeholder)) {
        // Plain delete works here: the sprite is not yet autoreleased, and init fails only before
        // loadImage, so no request refers to it.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool WebSprite::init(const TextArgument& urlText, const TextArgument& placeholder) {
    if (!WEBIMAGE_TEXT_GIVEN(urlText) || !WEBIMAGE_TEXT_GIVEN(placeholder)) return false;
    url = urlText.str();
    cachePath = WebCacheUtils::sharedFileUtils().cachePathForURL(url);
    if (initFromCache()) return true;
    if (!initWithFile(placeholder.str())) return false;
    loadImage();
    return true;
}

bool WebSprite::initFromCache() {
    if (!WebCacheUtils::sharedFileUtils().isReadableCacheFile(cachePath)) return false;
    WebImage image;
    if (!image.initWithImageFile(cachePath)) {
        removeUndecodableFile(cachePath);
        return false;
    }
    return initWithTexture(engine::TextureCache::shared().addImage(image, cachePath));
}

void WebSprite::loadImage() {
    // Counted before the check: with a maximum of 3, calls 1 to 3 send a request and call 4 posts
    // the notification.
    currentRetryCount += 1;
    if (currentRetryCount > maxRetryCount) {
        engine::NotificationCenter::shared().postNotification(kLoadFailedNotification, this);
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.target = this;
    request.maxBodyBytes = kMaxPictureBytes;
    // The callback captures a raw pointer, so it relies on the request's target to keep the sprite
    // alive.
    request.completion = [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); };
    engine::HttpClient::shared().send(request);
}

void WebSprite::retryLoadRequest() {
    currentRetryCount = 0;
    loadImage();
}

void WebSprite::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (!response.succeeded) {
        loadImage();
        return;
    }
    if (response.body.empty()) return;
    WebImage image;
    if (!image.initWithData(response.body.data(), response.body.size())) return;
    // Without a cache path the picture is kept under its URL, and only in memory.
    setTexture(engine::TextureCache::shared().addImage(image, cachePath.empty() ? url : cachePath));
    // Stores the received bytes unchanged, and only after they decoded; the folder must exist
    // before the write.
    if (!cachePath.empty() && makeCacheDirectory())
        WebCacheUtils::writeDataToFile(cachePath, response.body.data(), response.body.size());
}

bool WebSprite::makeCacheDirectory() const { return WebCacheUtils::sharedFileUtils().makeDirectoryFor(cachePath); }
