/*
 * Compares the end of a name's last path part with a list of extensions, lowering only the name's
 * letters.
 */
#include "tools/assetgen/FileNames.h"

#include <algorithm>
#include <cctype>

namespace assetgen {

bool hasExtension(std::string_view name, std::span<const std::string_view> extensions) {
    std::string_view file = name.substr(name.find_last_of('/') + 1);
    return std::any_of(extensions.begin(), extensions.end(), [file](std::string_view extension) {
        // Strictly longer, so a bare ".png" has no stem and fails.
        if (file.size() <= extension.size()) return false;
        std::string_view tail = file.substr(file.size() - extension.size());
        return std::equal(tail.begin(), tail.end(), extension.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace assetgen
