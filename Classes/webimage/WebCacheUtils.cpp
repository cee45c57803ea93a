/*
 * Turns a picture or voice URL into a file path below the writable path and does the file work
 * around it. A caller gets a path from the URL, has the folder made, writes the bytes, and later
 * asks whether the file may be read. Paths are screened twice: the text of the URL when the path
 * is built, then the resolved location on disk before a folder is made or a file is approved for
 * reading. The static helpers work on whatever path they are given and do not check for the cache
 * directory themselves.
 */
#include "webimage/WebCacheUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHttpScheme = "http://";
constexpr std::string_view kHttpsScheme = "https://";
// The path starts at the first "/" from here on: past "https://" and at least one host character.
constexpr size_t kPathSearchStart = 8;
constexpr mode_t kDirectoryMode = 0700;
constexpr std::string_view kEncodedDot = "%2e";

// Compares whole segments between slashes, so "/a/../b" is caught while "/a..b/c" passes.
bool hasParentSegment(std::string_view path) {
    size_t start = 0;
    // The "<=" also admits the empty segment after a trailing slash; the step past the end then
    // stops the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool hasEncodedDot(std::string_view path) {
    // Only the path's characters are lowered, so the pattern itself must stay lower case; "%2E"
    // and "%2e" both match. The cast is needed because tolower is undefined for negative char
    // values.
    auto found = std::search(path.begin(), path.end(), kEncodedDot.begin(), kEncodedDot.end(),
                             [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found != path.end();
}

// A path that could reach outside the folder it is appended to.
bool couldLeaveFolder(std::string_view path) {
    return hasParentSegment(path) || hasEncodedDot(path) || path.find('\0') != std::string_view::npos;
}

// The text as a file-system path; false when a NUL would cut it short.
bool asFilePath(const TextArgument& text, std::string& path) {
    path = text.str();
    return path.find('\0') == std::string::npos;
}

bool makeOneDirectory(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a directory counts as a directory, and a plain file of that
    // name is a failure.
    if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return mkdir(path.c_str(), kDirectoryMode) == 0;
}

bool writeAll(int fd, const unsigned char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0) {
            // A signal interrupted the call before any byte went out, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on with the remainder.
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// A path without its trailing separators, and with at least "/".
fs::path withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // With the separator left on, the path would end in an empty part, and the part-by-part
    // comparison of the cache check would fail on it.
    return fs::path(path);
}

}  // namespace

std::unique_ptr<WebCacheUtils>& WebCacheUtils::sharedSlot() {
    static std::unique_ptr<WebCacheUtils> shared;
    return shared;
}

WebCacheUtils& WebCacheUtils::sharedFileUtils() {
    std::unique_ptr<WebCacheUtils>& shared = sharedSlot();
    if (!shared) shared.reset(new WebCacheUtils());
    return *shared;
}

// References handed out earlier dangle after this, and the next instance starts with the default
// directory name again.
void WebCacheUtils::purgeFileUtils() { sharedSlot().reset(); }

void WebCacheUtils::setCacheDirectory(const TextArgument& directory) {
    if (!WEBIMAGE_TEXT_GIVEN(directory)) return;
    cacheDirectory = directory.str();
}

std::string WebCacheUtils::cachePathForURL(const TextArgument& url) const {
    if (!WEBIMAGE_TEXT_GIVEN(url)) return "";
    std::string_view text = url.view();
    if (!text.starts_with(kHttpScheme) && !text.starts_with(kHttpsScheme)) return "";
    const std::string& writable = engine::FileUtils::shared().getWritablePath();
    if (writable.empty()) return "";
    size_t slash = text.find('/', kPathSearchStart);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
    if (couldLeaveFolder(path)) return "";
    // No separator is added before the directory name, so the writable path has to end with one.
    return writable + cacheDirectory + std::string(path);
}

bool WebCacheUtils::isInsideCacheDirectory(const std::string& path) const {
    const std::string& writable = engine::FileUtils::shared().getWritablePath();
    if (writable.empty() || path.empty() || path.find('\0') != std::string::npos) return false;
    std::error_code error;
    // weakly_canonical resolves the part that exists and tidies the rest as text, so files and
    // folders not made yet can be checked too.
    fs::path writableFolder = fs::weakly_canonical(withoutTrailingSeparators(writable), error);
    if (error) return false;
    // The directory name is added after the links are resolved. If the cache directory is itself a
    // link to another place, the resolved path no longer starts with this root and the check
    // fails.
    fs::path root = withoutTrailingSeparators((writableFolder / cacheDirectory).string());
    fs::path resolved = fs::weakly_canonical(withoutTrailingSeparators(path), error);
    if (error) return false;
    // Compared part by part, so that "files2" is not taken for "files".
    return std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first == root.end();
}

bool WebCacheUtils::isReadableCacheFile(const std::string& cachePath) const {
    return !cachePath.empty() && existsFile(cachePath) && isInsideCacheDirectory(cachePath);
}

bool WebCacheUtils::makeDirectoryFor(const std::string& cachePath) const {
    if (cachePath.empty()) return false;
    std::string directory = getDirname(cachePath);
    // The location is checked before anything is created, so a refused path leaves no folders
    // behind.
    return !directory.empty() && isInsideCacheDirectory(directory) && createDirectory(directory);
}

bool WebCacheUtils::existsFile(const TextArgument& path) {
    if (!WEBIMAGE_TEXT_GIVEN(path)) return false;
    std::string file;
    struct stat info {};
    return asFilePath(path, file) && !file.empty() && stat(file.c_str(), &info) == 0;
}

std::string WebCacheUtils::getBasename(const TextArgument& path) {
    if (!WEBIMAGE_TEXT_GIVEN(path)) return "";
    std::string_view text = path.view();
    size_t end = text.find_last_not_of('/');
    // No character other than a slash: an empty path gives ".", and one made only of slashes gives
    // "/".
    if (end == std::string_view::npos) return text.empty() ? "." : "/";
    size_t slash = text.rfind('/', end);
    size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    // For "/a/b/" end is 3 and the slash before it is at 2, so the result is "b".
    return std::string(text.substr(start, end + 1 - start));
}

std::string WebCacheUtils::getDirname(const TextArgument& path) {
    if (!WEBIMAGE_TEXT_GIVEN(path)) return "";
    std::string_view text = path.view();
    size_t end = text.find_last_not_of('/');
    if (end == std::string_view::npos) return text.empty() ? "." : "/";
    size_t slash = text.rfind('/', end);
    if (slash == std::string_view::npos) return ".";
    // Skips repeated slashes: "/a//b" gives "/a". For "/b" nothing is left before the slash, so
    // the answer is "/".
    size_t last = text.find_last_not_of('/', slash);
    return last == std::string_view::npos ? "/" : std::string(text.substr(0, last + 1));
}

bool WebCacheUtils::createDirectory(const TextArgument& path) {
    if (!WEBIMAGE_TEXT_GIVEN(path)) return false;
    std::string directory;
    if (!asFilePath(path, directory) || !directory.starts_with('/')) return false;
    // Starts at 1 to pass over the leading slash. "/a/b" makes "/a" here and "/a/b" in the last
    // step; with a trailing slash the loop has already made both.
    for (size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1))
        if (!makeOneDirectory(directory.substr(0, slash))) return false;
    return directory.ends_with('/') || makeOneDirectory(directory);
}

bool WebCacheUtils::writeDataToFile(const TextArgument& path, const unsigned char* bytes, size_t length) {
    if (!WEBIMAGE_TEXT_GIVEN(path)) return false;
    std::string target;
    if (!asFilePath(path, target) || target.empty() || !bytes || length == 0) return false;
    std::string directory = getDirname(target);
    // "/a/b.png" is written as "/a/.b.png." plus six characters that mkostemp fills in. It shares
    // the target's folder because rename cannot cross file systems.
    std::string temporary = (directory == "/" ? "" : directory) + "/." + getBasename(target) + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Flushed to the disk before the rename, so that the name never stands for fewer bytes.
    bool written = writeAll(fd, bytes, length) && fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0) return true;
    // After a failure the old target is still in place, and only the temporary file is removed.
    unlink(temporary.c_str());
    return false;
}
