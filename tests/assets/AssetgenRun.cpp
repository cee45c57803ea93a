/*
 * Runs the program at ASSETGEN_PROGRAM through the shell with both output streams redirected into
 * files under the scratch folder, then reads those files back and returns them with the exit
 * status. Two runs that share a scratch folder overwrite each other's files.
 */
#include "AssetgenRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace asset_test {

namespace {

// The shell has no escape inside single quotes, so a quote closes the word, adds an escaped quote
// and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

AssetgenResult runAssetgen(const std::vector<std::string>& arguments, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const auto out = scratch / "assetgen.out";
    const auto err = scratch / "assetgen.err";
    std::string command = quoted(ASSETGEN_PROGRAM);
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    int raw = std::system(command.c_str());
    AssetgenResult result;
    // The raw value is a wait status, so the exit code has to be unpacked; a failed start or an
    // abnormal end becomes -1.
    result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = contents(out);
    result.err = contents(err);
    return result;
}

}  // namespace asset_test
