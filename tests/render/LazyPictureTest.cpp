// Picture files decoded when first needed: the texture cache sizes a PNG or
// JPEG file from its header, the pixels are decoded when first drawn or read,
// and a file that then fails to decode draws nothing, with one warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "render/RecordingSceneTest.h"
#include "render/RenderHelpers.h"
#include "support/EngineFixture.h"

namespace {

// The start of a PNG file: signature and an IHDR chunk of `width` by `height`.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    // The four bytes before the chunk type hold its length, 13. The data stops after width and
    // height, enough to size the picture but not to decode it.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first, so a width of 16 is appended as 0, 0, 0, 16.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return bytes;
}

// The start of a baseline JPEG file: SOI, an APP0 segment, then a frame
// header of `width` by `height`.
std::vector<uint8_t> jpegHeader(uint16_t width, uint16_t height) {
    // The APP0 length 0x0010 counts its own two bytes plus the 14 that follow. A reader steps over
    // the segment by that length to reach the frame header, so the two must stay in agreement.
    std::vector<uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // JPEG puts the height before the width, each high byte first: 30 by 20 is written as 0, 20,
    // 0, 30.
    const std::vector<uint8_t> frame = {0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(height >> 8), uint8_t(height),
                                        uint8_t(width >> 8), uint8_t(width), 0x03};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

// Points the resource root at a temporary folder, so tests write picture files with the helpers
// below and load them by bare name through the normal path.
class LazyPictureTest : public render_test::RecordingSceneTest {
protected:
    void SetUp() override {
        RecordingSceneTest::SetUp();
        dir = std::filesystem::path(::testing::TempDir()) / "render-lazy-picture-test";
        std::filesystem::create_directories(dir);
        engine::FileUtils::shared().setResourceRoot(dir.string());
    }
    void TearDown() override {
        RecordingSceneTest::TearDown();
        // The cache is shared by the whole process. Emptied here, it cannot hand a later test a
        // picture loaded from the temporary folder, whose fixed names could otherwise match.
        engine::TextureCache::shared().removeAllTextures();
        // The resource root is shared too, and must point at the real assets again for the tests
        // that follow.
        engine::FileUtils::shared().setResourceRoot(battle_test::assetRoot());
    }
    // A fresh file name (warnings show once per text) holding `bytes` then some that decode as nothing.
    std::string writeBroken(const std::vector<uint8_t>& header, const std::string& extension) {
        const std::string name = render_test::freshName("broken", extension);
        std::ofstream file(dir / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
        // Plain text in place of picture data: the size can be read from the header, but decoding
        // must fail. The stream closes on return, so the file is complete before the caller loads
        // it.
        file << "not the rest of a picture";
        return name;
    }
    std::string savePicture(const std::string& name, int width, int height, engine::Color4B colour) {
        // Writes over an existing file of that name, which the resized test relies on. The bare
        // name is returned because loading resolves it against the resource root.
        EXPECT_TRUE(render_test::solidImage(width, height, colour).saveToPNG((dir / name).string()));
        return name;
    }

    std::filesystem::path dir;
};

TEST_F(LazyPictureTest, AFileIsSizedFromItsHeaderAndDecodedWhenFirstDrawnOrRead) {
    engine::Texture2D* read = engine::TextureCache::shared().addImage(savePicture("read.png", 4, 2, {10, 20, 30, 255}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getContentSize(), engine::Size(4, 2));
    EXPECT_FALSE(read->isDecoded());
    // Reading the last pixel of the 4 by 2 picture forces the decoding. The value packs red,
    // green, blue and alpha from the top byte down: 10, 20, 30, 255 is 0A 14 1E FF.
    EXPECT_EQ(read->getImage().pixelAt(3, 1), 0x0A141EFFu);
    EXPECT_TRUE(read->isDecoded());

    engine::Sprite* sprite = engine::Sprite::create(savePicture("drawn.png", 6, 3, {200, 0, 0, 255}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 3));
    EXPECT_FALSE(sprite->getTexture()->isDecoded());
    scene->addChild(sprite);
    frames(1);
    EXPECT_TRUE(sprite->getTexture()->isDecoded());
    // One upload, for the sprite's picture: the first texture was decoded for reading but never
    // drawn, so it must not reach the backend.
    EXPECT_EQ(backend->uploads, 1);
    EXPECT_EQ(backend->draws.size(), 1u);
}

TEST_F(LazyPictureTest, AFileThatDoesNotDecodeDrawsNothingWithOneWarning) {
    struct Case {
        const char* what;
        std::vector<uint8_t> header;
        const char* extension;
        engine::Size size;
    };
    const Case cases[] = {
        {"PNG", pngHeader(16, 12), ".png", {16, 12}},
        {"JPEG", jpegHeader(30, 20), ".jpg", {30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capture starts before the sprite is created, so a warning given while loading would
        // count towards the single one allowed.
        const std::string name = writeBroken(c.header, c.extension);
        ::testing::internal::CaptureStderr();
        engine::Sprite* sprite = engine::Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size) << "laid out from the header before any decoding";
        scene->addChild(sprite);
        // Several frames, because a decoder that tried again on every draw would warn once a
        // frame.
        frames(3);
        // Asking for the pixels is one more chance to decode. It happens inside the capture, so it
        // must stay silent and return an empty picture.
        EXPECT_TRUE(sprite->getTexture()->getImage().empty());
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(backend->draws.empty());
        EXPECT_EQ(render_test::linesMentioning(warnings, name), 1) << warnings;
        sprite->removeFromParent(true);
    }
}

TEST_F(LazyPictureTest, AFileThatChangedItsSizeBeforeDecodingDrawsNothingWithOneWarning) {
    const std::string name = render_test::freshName("resized", ".png");
    engine::Sprite* sprite = engine::Sprite::create(savePicture(name, 4, 4, {0, 0, 255, 255}));
    ASSERT_NE(sprite, nullptr);
    // The file is replaced after its header was read as 4 by 4 and before anything asked for
    // pixels, so the picture that gets decoded no longer fits the size already laid out.
    savePicture(name, 8, 8, {0, 0, 255, 255});
    ::testing::internal::CaptureStderr();
    scene->addChild(sprite);
    frames(2);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The size from the first header stands. An 8 by 8 file is a valid picture, but it counts as a
    // failed decode here and is not stretched or laid out anew.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
    EXPECT_TRUE(sprite->getTexture()->getImage().empty());
    EXPECT_TRUE(backend->draws.empty());
    EXPECT_EQ(render_test::linesMentioning(warnings, name), 1) << warnings;
}

}  // namespace
