// The on-disk cache of downloaded pictures and voices: a URL maps to a file
// under the writable path that mirrors the server's directory layout.
//
// Every operation that takes a text reports a missing one (a null C string)
// to the host as "Assert error" and answers its failure value.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "webimage/TextArgument.h"

class WebCacheUtils {
public:
    // The shared instance, made on first use; purging drops it, and the next
    // use makes a fresh one.
    static WebCacheUtils& sharedFileUtils();
    static void purgeFileUtils();

    // The cache directory's name under the writable path ("CacheDir" until set).
    void setCacheDirectory(const TextArgument& directory);
    const std::string& getCacheDirectory() const { return cacheDirectory; }

    // The writable path, the cache directory, then the URL's path from its
    // first "/" at or after index 8 (scheme and host dropped). Empty, so that
    // nothing is stored, for anything but an http:// or https:// URL, when
    // there is no writable path, and for a path that could lead out of the
    // cache: a ".." segment, a percent-encoded dot or a NUL.
    std::string cachePathForURL(const TextArgument& url) const;
    // Whether the path, with every symbolic link it passes resolved, lies in
    // the cache directory. The writable path itself is the host's choice and
    // may be reached through links; below it nothing is followed out.
    bool isInsideCacheDirectory(const std::string& path) const;
    // Whether a cached file may be read from the cache path: it exists and
    // lies in the cache directory, so a link planted in the cache never
    // leads a read to a file elsewhere.
    bool isReadableCacheFile(const std::string& cachePath) const;
    // Makes the directory part of a cache path, when it lies in the cache
    // directory; false for an empty one or when it cannot be made.
    bool makeDirectoryFor(const std::string& cachePath) const;

    // True when the path names a file or a directory.
    static bool existsFile(const TextArgument& path);
    // The last component and the directory part of a path, by the POSIX
    // basename and dirname rules; empty for a missing path.
    static std::string getBasename(const TextArgument& path);
    static std::string getDirname(const TextArgument& path);
    // Makes an absolute directory and every missing parent (mode 0700); true
    // when all of them exist as directories afterwards. A relative path fails.
    static bool createDirectory(const TextArgument& path);
    // Replaces the file with the bytes: they are written to a new file in the
    // same folder, which is then renamed over the old one, so a reader never
    // sees a partly written file and a link at the path is replaced, not
    // followed. True only when every byte was written and the file renamed.
    static bool writeDataToFile(const TextArgument& path, const unsigned char* bytes, size_t length);

private:
    WebCacheUtils() = default;

    static std::unique_ptr<WebCacheUtils>& sharedSlot();

    std::string cacheDirectory = "CacheDir";
};
