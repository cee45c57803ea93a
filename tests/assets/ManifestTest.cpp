// Every asset name the game and the desktop host spell must be declared in an
// assets.manifest, so that the generated pack holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "SourceLiterals.h"
#include "tools/assetgen/ManifestCoverage.h"
#include "tools/assetgen/ManifestReader.h"
#include "tools/assetgen/PackAssets.h"

namespace {

namespace fs = std::filesystem;

// The path is compiled in, so the tests find the sources whatever the working directory is.
const fs::path kSourceDir = BATTLE_SOURCE_DIR;

// The manifests the build hands to assetgen.
std::vector<fs::path> manifestFiles() {
    std::vector<fs::path> files;
    // Looks just one level below Classes; a manifest in a deeper folder is not picked up here.
    for (const auto& folder : fs::directory_iterator(kSourceDir / "Classes"))
        if (fs::exists(folder.path() / "assets.manifest")) files.push_back(folder.path() / "assets.manifest");
    const fs::path desktop = kSourceDir / "desktop" / "assets.manifest";
    if (fs::exists(desktop)) files.push_back(desktop);
    // Directory iteration has no defined order. Sorting fixes which manifest is read first, and
    // with it which of two clashing declarations is reported as the later one.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> sourceFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"Classes", "desktop"})
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Joins the entries of all manifests into one list. Problems are appended to the caller's list, so
// it can go on to collect those of later steps.
std::vector<assetgen::ManifestEntry> readManifests(assetgen::Diagnostics& problems) {
    std::vector<assetgen::ManifestEntry> entries;
    for (const fs::path& file : manifestFiles()) {
        auto read = assetgen::readManifestFile(file, problems);
        entries.insert(entries.end(), read.begin(), read.end());
    }
    return entries;
}

std::string describe(const assetgen::Diagnostics& problems) {
    std::string text;
    for (const auto& problem : problems) text += problem.text() + "\n";
    return text;
}

TEST(AssetManifests, AreWellFormedAndAgreeWithEachOther) {
    assetgen::Diagnostics problems;
    std::vector<assetgen::ManifestEntry> entries = readManifests(problems);
    // Reports into the same list as the reading did, so the one check below covers both malformed
    // lines and manifests that contradict each other.
    auto assets = assetgen::listPackAssets(entries, problems);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    // Without this the test would also pass when no manifest was found at all, because nothing
    // read means nothing wrong.
    EXPECT_FALSE(assets.empty());
}

TEST(AssetManifests, DeclareEveryAssetNameTheCodeSpells) {
    assetgen::Diagnostics problems;
    std::vector<assetgen::ManifestEntry> entries = readManifests(problems);
    // Stops here because a malformed line yields no entry, and each name it was meant to declare
    // would then be reported as missing below.
    ASSERT_TRUE(problems.empty()) << describe(problems);

    for (const fs::path& file : sourceFiles()) {
        for (const asset_test::SourceLiteral& literal : asset_test::stringLiterals(readFile(file))) {
            // Records a failure without leaving the loop, so a single run lists the undeclared
            // names of all source files.
            if (asset_test::namesAnAsset(literal.text) && !assetgen::isDeclared(entries, literal.text))
                ADD_FAILURE() << fs::relative(file, kSourceDir).string() << ":" << literal.line << ": \""
                              << literal.text
                              << "\" is in no assets.manifest: declare it in the manifest of this folder "
                                 "(or as remote NAME when the code builds it for a download)";
        }
    }
}

// A piece of source text and the literals expected from it, in order, with the line each one
// starts on.
struct LiteralCase {
    const char* source;
    std::vector<asset_test::SourceLiteral> expected;
};

void PrintTo(const LiteralCase& source, std::ostream* out) {
    // Writes line breaks as \n so that a case with several source lines is still printed on one.
    for (const char* c = source.source; *c; ++c) *out << (*c == '\n' ? std::string("\\n") : std::string(1, *c));
}

class SourceLiteralsTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(SourceLiteralsTest, FindsEveryStringLiteralWithItsLine) {
    EXPECT_EQ(asset_test::stringLiterals(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceLiteralsTest,
    ::testing::Values(
        LiteralCase{"auto* s = Sprite::create(\"attack.png\");", {{1, "attack.png"}}},
        LiteralCase{"a(\"x.png\", \"y.png\");\n\nb(\"z.png\");", {{1, "x.png"}, {1, "y.png"}, {3, "z.png"}}},
        LiteralCase{"// \"old.png\"\n/* \"gone.png\"\n \"gone2.png\" */ f(\"kept.png\");", {{3, "kept.png"}}},
        LiteralCase{"R\"(raw.png)\" R\"tag(a \"quoted\" )\" one)tag\"\n\"after.png\"",
                    {{1, "raw.png"}, {1, "a \"quoted\" )\" one"}, {2, "after.png"}}},
        LiteralCase{"s = \"say \\\"hi\\\".png\\n\";", {{1, "say \"hi\".png\\n"}}},
        LiteralCase{"c = '\"'; d = u8'x'; n = 1'000'000; f(\"n.png\");", {{1, "n.png"}}},
        LiteralCase{"t = u8\"u.png\"; w = L\"w.png\"; x = 1.5e-3f; y(\"y.png\");",
                    {{1, "u.png"}, {1, "w.png"}, {1, "y.png"}}},
        LiteralCase{"f(\"unterminated\ng(\"next.png\");", {{1, "unterminated"}, {2, "next.png"}}}));

// The extension is matched without regard to case, as FONT.TTF shows, and needs a file name before
// it, so .png and dir/.png are refused. The text with FRAME:FILE.png has a fitting ending but is
// refused for its space.
TEST(SourceLiterals, AssetNamesAreFileNamesWithAnAssetExtension) {
    for (const char* name : {"attack.png", "baku_%02d_%02d.png", "files/enemy/%d.jpg", "FONT.TTF", "bgm2002.ogg",
                             "se.wav", "%s/voice/vc_%05d_%01d.mp3", "photo.jpeg"})
        EXPECT_TRUE(asset_test::namesAnAsset(name)) << name;
    for (const char* text : {".png", "dir/.png", "x.pngx", "expected FRAME:FILE.png", "Label.h", "files/", ""})
        EXPECT_FALSE(asset_test::namesAnAsset(text)) << text;
}

}  // namespace

namespace asset_test {

// Stands in asset_test and not in the unnamed namespace above because GoogleTest looks it up in
// the namespace of SourceLiteral.
void PrintTo(const SourceLiteral& literal, std::ostream* out) { *out << literal.line << ":\"" << literal.text << "\""; }

}  // namespace asset_test
