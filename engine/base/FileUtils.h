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
    // Writable directory; always ends with a separator.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return _writablePath; }

    // Absolute paths are returned as given; others are resolved against the resource root.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;
    bool writeFile(const std::string& path, const std::vector<unsigned char>& data) const;
    // Creates the directory and its parents.
    bool createDirectories(const std::string& path) const;

private:
    std::string _resourceRoot = "assets/";
    std::string _writablePath = "/tmp/battle/";
};

}  // namespace engine
