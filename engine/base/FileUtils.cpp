/*
 * Finds resource files under one root folder, reads and writes whole files, and works out where
 * the program may write. Folder paths are stored with a trailing slash, so a full path is made by
 * plain appending. Failures come back as false or an empty string, without exceptions for a
 * missing file or folder.
 */
#include "engine/base/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
constexpr const char* kCacheFolderName = "battle";

// An empty path becomes "/", the root folder, so callers that must not end up there test for empty
// first.
std::string withSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// An environment variable that names an absolute folder; empty otherwise.
std::string absoluteFolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteFolderFromEnvironment("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : size_t{16384});
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving `found` null. pw_dir points
    // into `buffer`, so it is copied into the returned string before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}
}  // namespace

std::string FileUtils::defaultWritablePath() {
    std::string cacheHome = absoluteFolderFromEnvironment("XDG_CACHE_HOME");
    if (cacheHome.empty()) {
        std::string home = homeFolder();
        if (home.empty()) return "";
        cacheHome = withSeparator(home) + ".cache";
    }
    return withSeparator(withSeparator(cacheHome) + kCacheFolderName);
}

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& path) { _resourceRoot = withSeparator(path); }

bool FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) return false;
    _writablePath = withSeparator(path);
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string buffer;
    return fullPathForFilename(name, buffer);
}

// The result refers to either `name` or `buffer`, so both must outlive its use, and a relative
// `name` must not be `buffer` itself, which is overwritten first.
const std::string& FileUtils::fullPathForFilename(const std::string& name, std::string& buffer) const {
    if (isPathAsGiven(name)) return name;
    return buffer.assign(_resourceRoot).append(name);
}

bool FileUtils::isFileExist(const std::string& path) const {
    // stat, not std::filesystem: a sound played asks every time, and a path object allocates.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Replaces what `out` held; an empty file gives an empty `out` and true. When the file cannot
    // be opened, `out` is left as it was.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool FileUtils::writeFile(const std::string& path, const std::vector<unsigned char>& data) const {
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    outFile.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(outFile);
}

bool FileUtils::createDirectories(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so its result is ignored
    // and the outcome is judged by whether a directory is there now.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
