/*
 * Keeps the pack's file names as text, one per line below a header, and reads them back without
 * empty lines and lines starting with '#'. Names therefore need to be free of line breaks and of a
 * leading '#'.
 */
#include "tools/assetgen/PackIndex.h"

#include <fstream>

#include "tools/assetgen/FileOutput.h"

namespace assetgen {

namespace {

constexpr const char* kHeader = "# Files written by tools/assetgen; it removes those no manifest declares any more.";

}  // namespace

std::vector<std::string> readPackIndex(const std::filesystem::path& packFolder) {
    // When the file is missing, the stream starts out failed, the loop ends at once and the list
    // stays empty.
    std::ifstream file(packFolder / kPackIndexName);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line))
        if (!line.empty() && !line.starts_with('#')) names.push_back(line);
    return names;
}

void writePackIndex(const std::filesystem::path& packFolder, const std::vector<std::string>& names) {
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& name : names) text += name + "\n";
    writeBytes(packFolder / kPackIndexName, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
