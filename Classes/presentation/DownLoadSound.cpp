#include "presentation/DownLoadSound.h"

#include "engine/core/HttpClient.h"
#include "presentation/Sound.h"
#include "webimage/WebCacheUtils.h"

DownLoadSound* DownLoadSound::create(Sound* owner) {
    auto* download = new DownLoadSound();
    download->owner = owner;
    download->autorelease();
    return download;
}

void DownLoadSound::initWithURL(const std::string& voiceUrl) {
    url = voiceUrl;
    cachePath = WebCacheUtils::sharedFileUtils().cachePathForURL(url);
    loadEffect();
}

void DownLoadSound::loadEffect() {
    // A voice plays from its cache file: one with no place in the cache is
    // not fetched, and stays pending like a failed one.
    if (cachePath.empty()) return;
    engine::HttpRequest request;
    request.url = url;
    request.target = this;
    request.completion = [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); };
    engine::HttpClient::shared().send(request);
}

bool DownLoadSound::makeCacheDirectory() const {
    return WebCacheUtils::sharedFileUtils().makeDirectoryFor(cachePath);
}

void DownLoadSound::onHttpRequestCompleted(const engine::HttpResponse& response) {
    // A failed transfer stays pending, so the voice is not asked for again this battle.
    if (!response.succeeded) return;
    // The order of the tests matters: an empty body creates no directory, and the file is written
    // only after its directory is there.
    bool cached = !response.body.empty() && makeCacheDirectory() &&
                  WebCacheUtils::writeDataToFile(cachePath, response.body.data(), response.body.size());
    if (!owner) return;
    if (cached) owner->Effect(cachePath);
    owner->pendingDownloads->removeObjectForKey(url);
}
