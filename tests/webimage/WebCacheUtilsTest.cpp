// The cache's path rules, its directories and its file writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PictureServer.h"
#include "WebImageFixture.h"
#include "engine/base/FileUtils.h"
#include "webimage/WebCacheUtils.h"

namespace webimage_test {
namespace {

namespace fs = std::filesystem;
using ::testing::MatchesRegex;

// Tests the shared cache object together with its static file helpers. Unless a test changes it,
// the cache directory is "files" below the writable folder.
class WebCacheUtilsTest : public WebImageTest {
protected:
    // Fetched anew on each call, so no test holds on to an object that purgeFileUtils() has
    // discarded.
    WebCacheUtils& cache() { return WebCacheUtils::sharedFileUtils(); }
    static std::string writable() { return engine::FileUtils::shared().getWritablePath(); }
    static void writeText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string readText(const fs::path& path) {
        Bytes bytes = readBytes(path.string());
        return std::string(bytes.begin(), bytes.end());
    }
    // Every entry below the folder, recursively, as paths relative to it.
    static std::vector<std::string> entriesOf(const fs::path& folder) {
        // Directory iteration has no fixed order, so the entries are sorted to be comparable with
        // a literal list.
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            entries.push_back(fs::relative(entry.path(), folder).string());
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

// An empty result means that the URL is refused. Dots matter only as a whole segment, so "a..b"
// and "...png" are ordinary names, while ".." is refused even where it would stay inside, as in
// "/a/..". The percent-encoded forms are refused in either case and when mixed with a plain dot.
TEST_F(WebCacheUtilsTest, CachePathMirrorsTheUrlsPathAndRefusesWaysOutOfTheCache) {
    const std::string files = writable() + "files";
    // The query is checked along with the path, which is why "?next=/../../b" is refused. The last
    // URL has its length given as 29 because it contains a zero byte after 24 characters; without
    // the length the string would end there and look like a valid one.
    const struct {
        std::string url;
        std::string path;
    } cases[] = {
        {"http://img.example/drop_icon/icom_coin2.png", files + "/drop_icon/icom_coin2.png"},
        {"https://img.example:8443/background_Battle/eria9005_1.jpg", files + "/background_Battle/eria9005_1.jpg"},
        {"http://127.0.0.1:8080/voice/vc_00123_1.mp3", files + "/voice/vc_00123_1.mp3"},
        {"http://img.example", files},
        {"http://a/b.png", files + "/b.png"},  // the search for "/" starts at index 8
        {"http://img.example/a..b/...png", files + "/a..b/...png"},
        // Other schemes, and the schemes' names in another case.
        {"ftp://img.example/drop_icon/icom_coin2.png", ""},
        {"HTTP://img.example/a.png", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
        // Ways out of the cache folder.
        {"http://img.example/voice/../../../etc/passwd", ""},
        {"http://img.example/..", ""},
        {"http://img.example/a/..", ""},
        {"http://img.example/%2e%2e/%2e%2e/etc/passwd", ""},
        {"http://img.example/%2E%2E/a.png", ""},
        {"http://img.example/.%2e/a.png", ""},
        {"http://img.example/%2e./a.png", ""},
        {"http://img.example/a.png?next=/../../b", ""},
        {std::string("http://img.example/a.png\0.jpg", 29), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cache().cachePathForURL(c.url), c.path) << c.url;
    // Refusing a URL is a normal result and reports no assert error, unlike a null text.
    EXPECT_TRUE(assertReports().empty());
}

// The purge at the start discards the directory set by the fixture, so the default becomes
// visible.
TEST_F(WebCacheUtilsTest, TheCacheDirectoryIsCacheDirUntilSetAndAgainAfterAPurge) {
    WebCacheUtils::purgeFileUtils();
    EXPECT_EQ(cache().getCacheDirectory(), "CacheDir");
    EXPECT_EQ(cache().cachePathForURL("http://img.example/a.png"), writable() + "CacheDir/a.png");
    cache().setCacheDirectory("files");
    // The directory belongs to the shared object, so a separate call to sharedFileUtils() sees the
    // change.
    EXPECT_EQ(WebCacheUtils::sharedFileUtils().getCacheDirectory(), "files");
    WebCacheUtils::purgeFileUtils();
    EXPECT_EQ(cache().getCacheDirectory(), "CacheDir");
}

// Trailing and doubled slashes do not count: "/w//files//" splits into "files" and "/w". A name
// without a slash lies in ".", and the root is its own name and its own folder.
TEST_F(WebCacheUtilsTest, BasenameAndDirnameFollowPosix) {
    const struct {
        const char* path;
        const char* base;
        const char* dir;
    } cases[] = {
        {"/w/files/voice/vc.mp3", "vc.mp3", "/w/files/voice"},
        {"/w/files/voice/", "voice", "/w/files"},
        {"/w//files//", "files", "/w"},
        {"vc.mp3", "vc.mp3", "."},
        {"/vc.mp3", "vc.mp3", "/"},
        {"/", "/", "/"},
        {"//", "/", "/"},
        {"", ".", "."},
        {"..", "..", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebCacheUtils::getBasename(c.path), c.base) << c.path;
        EXPECT_EQ(WebCacheUtils::getDirname(c.path), c.dir) << c.path;
    }
}

TEST_F(WebCacheUtilsTest, CreatesAbsoluteDirectoriesWithTheirParents) {
    fs::path root = writableFolder() / "dirs";
    // A relative path is refused, since its place would depend on the working directory.
    EXPECT_FALSE(WebCacheUtils::createDirectory("relative/voice"));
    EXPECT_TRUE(WebCacheUtils::createDirectory((root / "a/b/c").string()));
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    // The parents made on the way are open to the owner only. The mask leaves just the read, write
    // and execute bits to compare.
    EXPECT_EQ(fs::status(root / "a/b").permissions() & fs::perms::all, fs::perms::owner_all);
    // Asking again for a folder that is already there succeeds, so callers need not check first.
    EXPECT_TRUE(WebCacheUtils::createDirectory((root / "a/b/c").string())) << "an existing directory";
    // A trailing slash is accepted and makes the same folder.
    EXPECT_TRUE(WebCacheUtils::createDirectory((root / "a/d").string() + "/"));
    EXPECT_TRUE(fs::is_directory(root / "a/d"));
    writeText(root / "plain", "x");
    EXPECT_FALSE(WebCacheUtils::createDirectory((root / "plain/voice").string())) << "a prefix that is a file";
    // Something exists at this path, but it is a file, so success would mislead the caller.
    EXPECT_FALSE(WebCacheUtils::createDirectory((root / "plain").string()));
    // Despite its name, existsFile() is true for a folder as well, as the next check shows.
    EXPECT_TRUE(WebCacheUtils::existsFile((root / "plain").string()));
    EXPECT_TRUE(WebCacheUtils::existsFile((root / "a").string()));
    EXPECT_FALSE(WebCacheUtils::existsFile((root / "none").string()));
    EXPECT_FALSE(WebCacheUtils::existsFile(""));
}

// A failed write must leave the earlier content and no extra file behind. The folder listings
// check this along with the return values, since a leftover temporary file would not show in the
// target.
TEST_F(WebCacheUtilsTest, WritesReplaceTheFileWholeThroughATemporaryName) {
    fs::path folder = writableFolder() / "write";
    fs::create_directories(folder);
    const std::string target = (folder / "eria9005_1.jpg").string();
    const std::string first = "first content";
    const std::string second = "second";
    auto write = [&](const std::string& text) {
        return WebCacheUtils::writeDataToFile(target, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    };
    EXPECT_TRUE(write(first));
    EXPECT_EQ(readText(target), first);
    // The second text is shorter than the first, so remains of the old content would show up after
    // it.
    EXPECT_TRUE(write(second));
    EXPECT_EQ(readText(target), second);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"eria9005_1.jpg"}) << "no temporary file is left";

    const unsigned char byte = 'x';
    EXPECT_FALSE(WebCacheUtils::writeDataToFile(target, &byte, 0)) << "nothing to write";
    EXPECT_FALSE(WebCacheUtils::writeDataToFile(target, nullptr, 1));
    // Both refused writes above left the file untouched; an empty write does not truncate it.
    EXPECT_EQ(readText(target), second);
    EXPECT_FALSE(WebCacheUtils::writeDataToFile((folder / "none/a.jpg").string(), &byte, 1)) << "no such folder";
    // A file cannot take the place of a folder, so this write fails at its target, not for want of
    // a parent folder.
    fs::create_directories(folder / "taken.jpg");
    EXPECT_FALSE(WebCacheUtils::writeDataToFile((folder / "taken.jpg").string(), &byte, 1)) << "a folder in its place";
    // The temporary file is gone after the failed write too, and the folder still stands.
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"eria9005_1.jpg", "taken.jpg"}));
}

// Writing to the link's name puts a regular file there. Had the link been followed, "outside.txt"
// would now hold the picture.
TEST_F(WebCacheUtilsTest, ALinkAtTheFileIsReplacedNotFollowed) {
    fs::path folder = writableFolder() / "links";
    fs::create_directories(folder);
    writeText(folder / "outside.txt", "keep");
    fs::create_symlink(folder / "outside.txt", folder / "cached.png");
    const std::string text = "picture";
    EXPECT_TRUE(WebCacheUtils::writeDataToFile((folder / "cached.png").string(),
                                               reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    EXPECT_FALSE(fs::is_symlink(folder / "cached.png"));
    EXPECT_EQ(readText(folder / "cached.png"), text);
    EXPECT_EQ(readText(folder / "outside.txt"), "keep");
}

// The path rules look only at the URL's text, so a link inside the cache needs a second check
// against the file system. isInsideCacheDirectory() makes that check, and makeDirectoryFor()
// refuses to create folders where it fails.
TEST_F(WebCacheUtilsTest, NothingIsMadeThroughALinkOutOfTheCacheFolder) {
    fs::path outside = writableFolder() / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(cacheFolder());
    fs::create_symlink(outside, cacheFolder() / "background_Battle");
    // The folder "deep" does not exist yet, so the link has to be noticed in the part of the path
    // that does.
    const std::string path = cache().cachePathForURL("http://img.example/background_Battle/deep/eria9005_1.jpg");
    ASSERT_FALSE(path.empty()) << "the URL itself is fine";
    EXPECT_FALSE(cache().isInsideCacheDirectory(path));
    EXPECT_FALSE(cache().makeDirectoryFor(path));
    EXPECT_TRUE(fs::is_empty(outside));

    // A path whose folder is still missing counts as inside, otherwise no first download could
    // ever be stored.
    EXPECT_TRUE(cache().isInsideCacheDirectory(cache().cachePathForURL("http://img.example/drop_icon/a.png")));
    EXPECT_TRUE(cache().makeDirectoryFor(cache().cachePathForURL("http://img.example/drop_icon/a.png")));
    EXPECT_TRUE(fs::is_directory(cacheFolder() / "drop_icon"));
    // "files2" begins with the cache folder's name but is its neighbour, so comparing the
    // beginnings of the two paths is not enough.
    EXPECT_FALSE(cache().isInsideCacheDirectory(writable() + "files2/a.png"));
    EXPECT_FALSE(cache().isInsideCacheDirectory(writable() + "a.png"));
    EXPECT_FALSE(cache().makeDirectoryFor(""));
}

// A null text gives an empty or false result and one report per call. The calls are made in the
// order of the operations list below, against which the reports are compared.
TEST_F(WebCacheUtilsTest, MissingTextsAreReportedAsAssertErrors) {
    const unsigned char byte = 'x';
    EXPECT_EQ(cache().cachePathForURL(nullptr), "");
    EXPECT_FALSE(WebCacheUtils::existsFile(nullptr));
    EXPECT_EQ(WebCacheUtils::getBasename(nullptr), "");
    EXPECT_EQ(WebCacheUtils::getDirname(nullptr), "");
    EXPECT_FALSE(WebCacheUtils::createDirectory(nullptr));
    EXPECT_FALSE(WebCacheUtils::writeDataToFile(nullptr, &byte, 1));
    cache().setCacheDirectory(nullptr);
    // The refused null leaves the directory as it was.
    EXPECT_EQ(cache().getCacheDirectory(), "files");

    std::vector<std::string> reports = assertReports();
    const char* operations[] = {"cachePathForURL", "existsFile",      "getBasename",      "getDirname",
                                "createDirectory", "writeDataToFile", "setCacheDirectory"};
    // Stops the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(reports.size(), std::size(operations));
    // The whole report has to match, but the line number only as digits, so the test survives
    // edits to the source it names.
    for (size_t i = 0; i < reports.size(); ++i)
        EXPECT_THAT(reports[i], MatchesRegex(std::string("WebCacheUtils\\.cpp function:") + operations[i] +
                                             " line:[0-9]+"));
}

}  // namespace
}  // namespace webimage_test
