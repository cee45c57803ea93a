// The decoder of a cached file is chosen by its name's extension, case-sensitively.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "PictureServer.h"
#include "WebImageFixture.h"
#include "webimage/WebImage.h"

namespace webimage_test {
namespace {

namespace fs = std::filesystem;

// An uncompressed grey TIFF of 2 x 1 pixels, little-endian.
Bytes tiffPicture() {
    // The eight header bytes end with the offset of the directory, 8, so the directory follows
    // them directly.
    Bytes bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16 = [&](uint16_t value) {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    // Low half first, and put16 writes the low byte first, which together give the little-endian
    // order that the header announces.
    auto put32 = [&](uint32_t value) {
        put16(static_cast<uint16_t>(value));
        put16(static_cast<uint16_t>(value >> 16));
    };
    const struct {
        uint16_t tag;
        uint16_t type;  // 3 short, 4 long
        // The rows stay in ascending tag order, as TIFF requires of a directory.
        uint32_t value;
    } entries[] = {{256, 3, 2}, {257, 3, 1},  {258, 3, 8},  {259, 3, 1}, {262, 3, 1},
                   {273, 4, 0}, {277, 3, 1},  {278, 3, 1},  {279, 4, 2}};
    // Header, entry count, entries and the closing offset come before the pixels: 8 + 2 + 9 * 12 +
    // 4 = 122. Adding a row moves the pixels along with it.
    const uint32_t pixelsAt = 8 + 2 + static_cast<uint32_t>(std::size(entries)) * 12 + 4;
    put16(static_cast<uint16_t>(std::size(entries)));
    for (const auto& entry : entries) {
        put16(entry.tag);
        put16(entry.type);
        put32(1);
        // The table holds 0 for tag 273 because the pixel offset depends on the table's own
        // length.
        uint32_t value = entry.tag == 273 ? pixelsAt : entry.value;
        // A short fills the first half of the four-byte value slot and the zero pads the rest, so
        // each entry keeps the 12 bytes that pixelsAt counts on.
        if (entry.type == 3) {
            put16(static_cast<uint16_t>(value));
            put16(0);
        } else {
            put32(value);
        }
    }
    put32(0);  // no further directory
    // One byte for each of the two pixels, matching the 2 given for tag 279.
    bytes.push_back(0x20);
    bytes.push_back(0xE0);
    return bytes;
}

class WebImageFileTest : public WebImageTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the bytes are in the
    // file before the caller opens the returned path.
    std::string file(const std::string& name, const Bytes& bytes) {
        fs::path path = writableFolder() / "images" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
};

// Pairs matching and mismatched bytes with each name. The PNG is 3 pixels wide and the TIFF 2, so
// the width confirms which picture was decoded; "b.JPG" decodes PNG bytes while "c.JPG" with JPEG
// bytes fails.
TEST_F(WebImageFileTest, TheExtensionChoosesTheDecoderCaseSensitively) {
    const Bytes png = pngPicture(3, 2, 0xFF0000FF);
    const Bytes jpeg = jpegPicture();
    const Bytes tiff = tiffPicture();
    ASSERT_FALSE(jpeg.empty());
    const struct {
        const char* name;
        const Bytes& bytes;
        bool decodes;
        int width;
    } cases[] = {
        {"a.jpg", jpeg, true, kJpegPictureSide},  {"a.jpeg", jpeg, true, kJpegPictureSide},
        {"a.png", png, true, 3},                  {"a.tif", tiff, true, 2},
        {"a.tiff", tiff, true, 2},                {"b.bmp", png, true, 3},  // any other name: PNG
        {"b.JPG", png, true, 3},                  {"c.JPG", jpeg, false, 0},
        {"c.png", jpeg, false, 0},                {"c.jpg", png, false, 0},
        {"c.tif", png, false, 0},                 {"d.jpg.png", png, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebImage image;
        EXPECT_EQ(image.initWithImageFile(file(c.name, c.bytes)), c.decodes);
        // A failed decode must leave the width at 0.
        EXPECT_EQ(image.width, c.width);
    }
    WebImage image;
    EXPECT_FALSE(image.initWithImageFile((writableFolder() / "images/none.png").string()));
    // Undecodable bytes and an absent file are ordinary failures: they return false without an
    // assert report, unlike the null texts tested below.
    EXPECT_TRUE(assertReports().empty());
}

TEST_F(WebImageTest, EndsWithComparesTheTailExactly) {
    EXPECT_TRUE(WebImage::_endsWith("eria9005_1.jpg", ".jpg"));
    EXPECT_TRUE(WebImage::_endsWith(".jpg", ".jpg"));
    EXPECT_TRUE(WebImage::_endsWith("a", ""));
    // The text is shorter than the ending here, so the lengths have to be compared before the
    // tails.
    EXPECT_FALSE(WebImage::_endsWith("jpg", ".jpg"));
    EXPECT_FALSE(WebImage::_endsWith("a.JPG", ".jpg"));
    EXPECT_FALSE(WebImage::_endsWith("", ".jpg"));
}

TEST_F(WebImageTest, MissingTextsAreReportedAsAssertErrors) {
    WebImage image;
    EXPECT_FALSE(image.initWithImageFile(nullptr));
    EXPECT_FALSE(WebImage::_endsWith(nullptr, ".jpg"));
    EXPECT_FALSE(WebImage::_endsWith("a.jpg", nullptr));
    // One report for each call, in call order. The line number is matched loosely so that edits to
    // WebImage.cpp do not break the test.
    EXPECT_THAT(assertReports(), ::testing::ElementsAre(::testing::MatchesRegex("WebImage\\.cpp function:initWithImageFile line:[0-9]+"),
                                                        ::testing::MatchesRegex("WebImage\\.cpp function:_endsWith line:[0-9]+"),
                                                        ::testing::MatchesRegex("WebImage\\.cpp function:_endsWith line:[0-9]+")));
}

}  // namespace
}  // namespace webimage_test
