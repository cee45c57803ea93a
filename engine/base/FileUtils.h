// Where bundled resources are read from and where the module may write.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // Directory of bundled pictures, fonts and sounds.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Writable directory; always ends with a separator. An empty path is
    // refused (false; the current one stays): it would mean the root folder.
    bool setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return _writablePath; }
    // The writable directory until one is set: the user's own cache folder,
    // $XDG_CACHE_HOME/battle/ or else ~/.cache/battle/; empty when the user
    // has no home folder.
    static std::string defaultWritablePath();

    // Absolute paths are returned as given; others are resolved against the resource root.
    std::string fullPathForFilename(const std::string& name) const;
    // The same, resolved into `buffer` when it needs the root: for lookups on
    // every frame, whose buffer keeps its storage from one call to the next.
    const std::string& fullPathForFilename(const std::string& name, std::string& buffer) const;
    // Whether fullPathForFilename returns `name` as given (absolute or empty).
    static bool isPathAsGiven(const std::string& name) { return name.empty() || name.front() == '/'; }
    bool isFileExist(const std::string& path) const;
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;
    bool writeFile(const std::string& path, const std::vector<unsigned char>& data) const;
    // Creates the directory and its parents.
    bool createDirectories(const std::string& path) const;

private:
    std::string _resourceRoot = "assets/";
    std::string _writablePath = defaultWritablePath();
};

}  // namespace engine
