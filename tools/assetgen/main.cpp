// assetgen --output FOLDER MANIFEST...
// Draws the placeholder asset pack that the manifests declare into FOLDER.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tools/assetgen/GenerationError.h"
#include "tools/assetgen/ManifestReader.h"
#include "tools/assetgen/PackAssets.h"
#include "tools/assetgen/PackBuilder.h"
#include "tools/assetgen/SystemFont.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailed = 1;  // a malformed manifest, or a file that cannot be written
constexpr int kBadCommandLine = 2;

constexpr const char* kUsage =
    "usage: assetgen --output FOLDER MANIFEST...\n"
    "Writes a placeholder picture, sound or font for every name the manifests declare into FOLDER,\n"
    "skipping files that are newer than their manifest. The format is in tools/assetgen/README.md.\n";

// Unless `help` is set, readArguments returns only with a non-empty output and at least one
// manifest; main relies on this when it dereferences `output`.
struct Arguments {
    std::optional<fs::path> output;
    std::vector<fs::path> manifests;
    bool help = false;
};

// Options and manifests may come in any order. A repeated --output replaces the earlier folder,
// while manifests add up in the order given.
Arguments readArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            arguments.help = true;
        } else if (word == "--output" && i + 1 < argc) {
            // Steps past the folder too, or the loop would take it for a manifest.
            arguments.output = argv[++i];
        } else if (word.starts_with("--output=")) {
            // Skips the nine characters of "--output=", so "--output=pack" gives "pack". With
            // nothing after the sign the path is empty and is refused below.
            arguments.output = word.substr(9);
        } else if (word.starts_with("-")) {
            throw std::invalid_argument("unknown option \"" + word + "\"");
        } else {
            arguments.manifests.emplace_back(word);
        }
    }
    // Must come before the checks below, so that --help works without a folder or a manifest. An
    // unknown option has already thrown by now, even next to --help.
    if (arguments.help) return arguments;
    if (!arguments.output || arguments.output->empty()) throw std::invalid_argument("--output FOLDER is missing");
    if (arguments.manifests.empty()) throw std::invalid_argument("no manifest given");
    return arguments;
}

// Modification time of the running program, found through Linux's /proc link. The error_code
// overloads report failure without throwing, and the earliest possible time then stands in.
fs::file_time_type toolTime() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::file_time_type::min();
    fs::file_time_type time = fs::last_write_time(program, error);
    return error ? fs::file_time_type::min() : time;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    try {
        arguments = readArguments(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "assetgen: " << error.what() << "\n" << kUsage;
        return kBadCommandLine;
    }
    if (arguments.help) {
        std::cout << kUsage;
        return 0;
    }

    assetgen::Diagnostics problems;
    std::vector<assetgen::ManifestEntry> entries;
    // Problems are gathered rather than ending the loop, so one run can report those of several
    // manifests.
    for (const fs::path& manifest : arguments.manifests) {
        auto read = assetgen::readManifestFile(manifest, problems);
        entries.insert(entries.end(), read.begin(), read.end());
    }
    // Runs even when reading found problems, so that its own join the same report. Nothing is
    // built unless the list is still empty afterwards.
    std::vector<assetgen::PackAsset> assets = assetgen::listPackAssets(entries, problems);
    if (!problems.empty()) {
        // Orders the report by file, then by line. The stable sort leaves problems on the same
        // line in the order they were found.
        std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
            return std::tie(a.where.file, a.where.line) < std::tie(b.where.file, b.where.line);
        });
        for (const assetgen::Diagnostic& problem : problems)
            std::cerr << problem.where.text() << ": error: " << problem.message << "\n";
        std::cerr << "assetgen: " << problems.size() << " problem(s) in the manifests; " << arguments.output->string()
                  << " is unchanged\n";
        return kFailed;
    }

    try {
        // Inside the try block so that a GenerationError from the font search would be reported
        // just like one from the build.
        assetgen::PackSources sources{assetgen::findJapaneseFont(), toolTime()};
        assetgen::PackReport report = assetgen::buildPack(assets, *arguments.output, sources);
        std::cout << "assetgen: " << report.written << " written, " << report.upToDate << " up to date, "
                  << report.removed << " removed in " << arguments.output->string() << "\n";
    } catch (const assetgen::GenerationError& error) {
        std::cerr << "assetgen: error: " << error.what() << "\n";
        return kFailed;
    }
    return 0;
}
