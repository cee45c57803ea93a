// The on-disk cache of downloaded pictures and voices: a URL maps to a file
// under the writable path that mirrors the server's directory layout.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

class WebCacheUtils {
public:
    static WebCacheUtils& sharedFileUtils();

    // The cache directory's name under the writable path ("CacheDir" until set).
    void setCacheDirectory(std::string directory) { cacheDirectory = std::move(directory); }
    const std::string& getCacheDirectory() const { return cacheDirectory; }

    // The writable path, the cache directory, then the URL's path (scheme and
    // host dropped). Empty for anything but an http:// or https:// URL, and
    // for a path with a ".." segment, which could leave the cache.
    std::string cachePathForURL(const std::string& url) const;

    // True when the path names a file or a directory.
    static bool existsFile(const std::string& path);
    // The directory part of a path, by the POSIX dirname rules.
    static std::string getDirname(const std::string& path);
    // Makes an absolute directory and every missing parent (mode 0700); true
    // when all of them exist as directories afterwards.
    static bool createDirectory(const std::string& path);
    // Replaces the file's content with the bytes; true only when all were written.
    static bool writeDataToFile(const std::string& path, const unsigned char* bytes, size_t length);

private:
    WebCacheUtils() = default;

    std::string cacheDirectory = "CacheDir";
};
