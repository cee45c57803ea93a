/*
 * Holds the resource root and the writable path in one shared object and wraps basic file access.
 * Failures come back as false rather than as exceptions from the file system. Only
 * fullPathForFilename applies the resource root; the other calls use their path as given.
 */
#include "engine/base/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Lets callers append a name directly: "assets" becomes "assets/", and an empty path becomes "/".
std::string withSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}
}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& path) { _resourceRoot = withSeparator(path); }

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSeparator(path); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return _resourceRoot + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code ec;
    // The error_code overload does not throw; a directory or an unreadable path gives false.
    return std::filesystem::is_regular_file(path, ec);
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) const {
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, `out` keeps its old contents.
    if (!in) return false;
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
    // Checks the outcome, because create_directories also returns false when the directory already
    // exists.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
