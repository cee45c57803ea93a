/*
 * Maps URLs to cache file paths and does the file work around them: testing, finding the parent,
 * making directories and writing. Nothing here chains these steps: writeDataToFile does not create
 * directories, so the parent from getDirname must exist, through createDirectory if needed, before
 * a file is written.
 */
#include "webimage/WebCacheUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>

#include "engine/base/FileUtils.h"

namespace {

constexpr std::string_view kHttpScheme = "http://";
constexpr std::string_view kHttpsScheme = "https://";
// The path starts at the first "/" from here on: past "https://" and at least one host character.
constexpr size_t kPathSearchStart = 8;
constexpr mode_t kDirectoryMode = 0700;

// Compares whole segments between slashes, so "/a/../b" is caught while "/a..b" passes.
bool hasParentSegment(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool makeOneDirectory(const std::string& path) {
    struct stat info {};
    // An existing directory counts as success, but an existing file of that name is a failure.
    if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return mkdir(path.c_str(), kDirectoryMode) == 0;
}

}  // namespace

WebCacheUtils& WebCacheUtils::sharedFileUtils() {
    static WebCacheUtils shared;
    return shared;
}

std::string WebCacheUtils::cachePathForURL(const std::string& url) const {
    if (!url.starts_with(kHttpScheme) && !url.starts_with(kHttpsScheme)) return "";
    size_t slash = url.find('/', kPathSearchStart);
    std::string path = slash == std::string::npos ? std::string() : url.substr(slash);
    if (hasParentSegment(path)) return "";
    return engine::FileUtils::shared().getWritablePath() + cacheDirectory + path;
}

bool WebCacheUtils::existsFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Trailing slashes are skipped first, so "/a/b/" gives "/a", "/a" gives "/" and a bare "a" gives
// ".".
std::string WebCacheUtils::getDirname(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? "." : "/";
    size_t slash = path.rfind('/', end);
    if (slash == std::string::npos) return ".";
    size_t last = path.find_last_not_of('/', slash);
    return last == std::string::npos ? "/" : path.substr(0, last + 1);
}

bool WebCacheUtils::createDirectory(const std::string& path) {
    if (!path.starts_with('/')) return false;
    // Parents are made from the top down, as mkdir creates one level only. For "/a/b" the loop
    // makes "/a" and the return line makes "/a/b".
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!makeOneDirectory(path.substr(0, slash))) return false;
    return path.ends_with('/') || makeOneDirectory(path);
}

bool WebCacheUtils::writeDataToFile(const std::string& path, const unsigned char* bytes, size_t length) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = length > 0 && std::fwrite(bytes, length, 1, file) == 1;
    // Closing flushes buffered bytes, so an error such as a full disk may appear only here.
    bool closed = std::fclose(file) == 0;
    return written && closed;
}
