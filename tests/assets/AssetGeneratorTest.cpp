// The assetgen program on manifests of the test's own: real PNG, JPEG, WAV,
// Ogg Vorbis and font files of the declared sizes, the same bytes on every
// run, rebuilt only when a manifest changes, and clear errors otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "AssetgenRun.h"
#include "engine/backends/AudioBackends.h"
#include "engine/backends/TrueTypeFonts.h"
#include "engine/core/Image.h"

namespace {

namespace fs = std::filesystem;

// Ten files come from this: six pictures (ball_%d.png counts as two), three sounds and one font;
// the remote line yields none. The test that edits it searches for 40x20 and 1..2, so the first
// match of each must stay in the tile and ball lines.
constexpr const char* kFixture =
    "# pictures\n"
    "picture black1x1.png 1x1 black rect\n"
    "picture tile.png 40x20 #204080 rect\n"
    "picture ball_%d.png 1..2 32x32 #C83232 circle\n"
    "picture icons/lamp.png 30x30 white ring\n"
    "picture flash.jpg 16x16 white glow\n"
    "# sounds and fonts\n"
    "sound beep.wav 0.25 440\n"
    "sound music.ogg 0.5 330\n"
    "sound voice.mp3 0.1 660\n"
    "font label.ttf\n"
    "remote %s/voice/vc_%05d.mp3\n";

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    // Starts from the highest byte: 44 AC 00 00 becomes AC44, which is 44100. Reading past the end
    // throws through at(), and count may be at most 4.
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<size_t>(i));
    return value;
}

struct WavContent {
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

WavContent readWav(const fs::path& path) {
    std::vector<uint8_t> bytes = bytesOf(path);
    WavContent wav;
    // Accepts just the plain layout with a 44-byte header and the data chunk at offset 36;
    // otherwise the fields stay zero and the expectations on them fail.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0)
        return wav;
    wav.format = littleEndian(bytes, 20, 2);
    wav.channels = littleEndian(bytes, 22, 2);
    wav.rate = littleEndian(bytes, 24, 4);
    wav.bits = littleEndian(bytes, 34, 2);
    uint32_t dataBytes = littleEndian(bytes, 40, 4);
    // Bounded by the declared size and by the real one, so a cut-off file yields fewer samples and
    // no out-of-range read.
    for (size_t at = 44; at + 1 < 44 + size_t(dataBytes) && at + 1 < bytes.size(); at += 2)
        wav.samples.push_back(static_cast<int16_t>(littleEndian(bytes, at, 2)));
    return wav;
}

// Samples in the stream: the granule position of its last Ogg page.
uint64_t oggSampleCount(const std::vector<uint8_t>& bytes) {
    size_t last = std::string::npos;
    for (size_t at = 0; at + 4 <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) last = at;
    // The position field fills bytes 6 to 13 of the page header, so 14 bytes must be there from
    // the last marker on.
    if (last == std::string::npos || last + 14 > bytes.size()) return 0;
    return uint64_t(littleEndian(bytes, last + 10, 4)) << 32 | littleEndian(bytes, last + 6, 4);
}

int signChanges(const std::vector<int16_t>& samples) {
    int changes = 0;
    // Zero counts as positive. A sine crosses twice per period, so 440 Hz for 0.25 s gives about
    // 220 changes.
    for (size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

engine::Image decode(const fs::path& path) {
    engine::Image image;
    // ASSERT_TRUE needs a void function, so a failed load is recorded and the test goes on with
    // the image as it is.
    EXPECT_TRUE(image.initWithFile(path.string())) << path;
    return image;
}

std::map<std::string, std::vector<uint8_t>> packContents(const fs::path& folder) {
    // Keys are relative to the folder, so packs in two places compare equal when names and bytes
    // match.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = bytesOf(entry.path());
    return files;
}

class AssetGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name gives each test its own folder, and clearing it first removes what an
        // interrupted run left.
        root = fs::path(::testing::TempDir()) / (std::string("assetgen-") + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        manifest = root / "fixture.manifest";
        // Not created here: tests of refused input check that the program leaves it absent.
        pack = root / "pack";
        writeManifest(kFixture);
    }
    void TearDown() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program starts.
    void writeManifest(const std::string& text) const { std::ofstream(manifest, std::ios::binary) << text; }
    asset_test::AssetgenResult generate(const fs::path& into) const {
        return asset_test::runAssetgen({"--output", into.string(), manifest.string()}, root);
    }

    fs::path root, manifest, pack;
};

TEST_F(AssetGenerator, DrawsEveryDeclaredPictureAtItsSize) {
    auto result = generate(pack);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "assetgen: 10 written, 0 up to date, 0 removed in " + pack.string() + "\n");

    engine::Image black = decode(pack / "black1x1.png");
    EXPECT_EQ(black.width, 1);
    EXPECT_EQ(black.height, 1);
    // Pixels read as RRGGBBAA: the low byte is alpha, so this is opaque black.
    EXPECT_EQ(black.pixelAt(0, 0), 0x000000FFu);

    engine::Image tile = decode(pack / "tile.png");
    EXPECT_EQ(tile.width, 40);
    EXPECT_EQ(tile.height, 20);
    EXPECT_EQ(tile.pixelAt(0, 0), 0x204080FFu);
    EXPECT_EQ(tile.pixelAt(39, 19), 0x204080FFu);
    bool labelled = false;  // the name is written across the middle
    for (int x = 0; x < 40; ++x) labelled |= tile.pixelAt(x, 10) != 0x204080FFu;
    EXPECT_TRUE(labelled);

    for (const char* name : {"ball_1.png", "ball_2.png"}) {
        engine::Image ball = decode(pack / name);
        EXPECT_EQ(ball.width, 32) << name;
        EXPECT_EQ(ball.height, 32) << name;
        EXPECT_EQ(ball.pixelAt(0, 0) & 0xFF, 0u) << "outside the disc is transparent";
        EXPECT_EQ(ball.pixelAt(16, 3), 0xC83232FFu) << "inside the disc is its colour";
        // Counts pixels whose alpha is neither 0 nor 255, since both leave remainder 0 modulo 255.
        int smoothed = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) smoothed += (ball.pixelAt(x, y) & 0xFF) % 0xFF != 0;
        EXPECT_GT(smoothed, 16) << "the rim is smoothed";
    }

    engine::Image lamp = decode(pack / "icons" / "lamp.png");
    EXPECT_EQ(lamp.width, 30);
    // Three pixels apart in the same column: row 1 lies on the band, row 4 already in the hole.
    EXPECT_EQ(lamp.pixelAt(15, 4) & 0xFF, 0u) << "a ring is open inside";
    EXPECT_EQ(lamp.pixelAt(15, 1) & 0xFF, 0xFFu);

    engine::Image flash = decode(pack / "flash.jpg");
    EXPECT_EQ(flash.width, 16);
    EXPECT_EQ(flash.height, 16);
    // The top byte is red. JPEG is lossy, so near-black and bright are tested by bounds and not by
    // exact values.
    EXPECT_LT(flash.pixelAt(0, 0) >> 24, 16u) << "JPEG pictures lie on black";
    EXPECT_GT(flash.pixelAt(8, 8) >> 24, 150u);

    EXPECT_FALSE(fs::exists(pack / "voice")) << "remote names are not generated";
}

TEST_F(AssetGenerator, WritesTonesOfTheDeclaredLengthThatStartAndEndSilently) {
    ASSERT_EQ(generate(pack).status, 0);

    WavContent beep = readWav(pack / "beep.wav");
    EXPECT_EQ(beep.format, 1u);
    EXPECT_EQ(beep.channels, 1u);
    EXPECT_EQ(beep.rate, 44100u);
    EXPECT_EQ(beep.bits, 16u);
    // 0.25 s at 44100 Hz; the same product gives 4410 for 0.1 s and 22050 for 0.5 s below.
    ASSERT_EQ(beep.samples.size(), 11025u);
    EXPECT_EQ(beep.samples.front(), 0);
    EXPECT_EQ(beep.samples.back(), 0);
    EXPECT_NEAR(signChanges(beep.samples), 2 * 440 * 0.25, 4);
    int16_t loudest = 0;
    for (int16_t sample : beep.samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    // The peak is 0.4 of full scale, about 13107, with 50 either way for rounding and sampling.
    EXPECT_NEAR(loudest, 0.4 * 32767, 50);

    EXPECT_EQ(readWav(pack / "voice.mp3").samples.size(), 4410u) << "an .mp3 placeholder holds WAV data";

    std::vector<uint8_t> music = bytesOf(pack / "music.ogg");
    ASSERT_GE(music.size(), 4u);
    EXPECT_EQ(std::memcmp(music.data(), "OggS", 4), 0);
    EXPECT_EQ(oggSampleCount(music), 22050u);

    // The checks so far read the bytes directly; loading through the engine's backend shows that
    // its decoders take the files as well, including the WAV data named .mp3.
    auto audio = engine::makeSdlMixerAudioBackend();
    EXPECT_TRUE(audio->preloadEffect((pack / "beep.wav").string()));
    EXPECT_TRUE(audio->preloadEffect((pack / "voice.mp3").string()));
    EXPECT_TRUE(audio->preloadEffect((pack / "music.ogg").string()));
    EXPECT_TRUE(audio->playMusic((pack / "music.ogg").string(), true));
    audio->stopMusic();
}

TEST_F(AssetGenerator, MapsFontsToTheInstalledJapaneseFont) {
    ASSERT_EQ(generate(pack).status, 0);
    std::vector<uint8_t> font = bytesOf(pack / "label.ttf");
    ASSERT_GE(font.size(), 4u);
    // The file starts with 00 01 00 00, which the little-endian reader turns into 00000100.
    EXPECT_EQ(littleEndian(font, 0, 4), 0x00000100u) << "a TrueType font";
    const engine::fonts::Font* opened = engine::fonts::open((pack / "label.ttf").string(), 20);
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(engine::fonts::lineWidth(*opened, "日本語"), 40);
}

TEST_F(AssetGenerator, GivesTheSameBytesOnEveryRun) {
    ASSERT_EQ(generate(pack).status, 0);
    // A second, empty folder makes the program generate everything again; in the first one it
    // would find all up to date.
    ASSERT_EQ(generate(root / "again").status, 0);
    auto first = packContents(pack);
    auto second = packContents(root / "again");
    EXPECT_EQ(first.size(), 11u);  // ten files and the index
    EXPECT_TRUE(first == second);
}

TEST_F(AssetGenerator, RedrawsOnlyWhatAChangedManifestDeclares) {
    ASSERT_EQ(generate(pack).status, 0);
    const auto drawn = fs::last_write_time(pack / "tile.png");

    auto unchanged = generate(pack);
    ASSERT_EQ(unchanged.status, 0);
    EXPECT_EQ(unchanged.out, "assetgen: 0 written, 10 up to date, 0 removed in " + pack.string() + "\n");
    // The unchanged write time shows that the file was really left alone, whatever the summary
    // says.
    EXPECT_EQ(fs::last_write_time(pack / "tile.png"), drawn);

    std::string changed = kFixture;
    changed.replace(changed.find("40x20"), 5, "50x10");
    // Leaves the ball line with the single number 1, so ball_2.png is no longer declared.
    changed.replace(changed.find("1..2"), 4, "1");
    writeManifest(changed);
    auto redrawn = generate(pack);
    ASSERT_EQ(redrawn.status, 0) << redrawn.err;
    // A changed manifest redraws all it declares, unaltered entries too: 10 less ball_2.png is 9.
    EXPECT_EQ(redrawn.out, "assetgen: 9 written, 0 up to date, 1 removed in " + pack.string() + "\n");
    engine::Image tile = decode(pack / "tile.png");
    EXPECT_EQ(tile.width, 50);
    EXPECT_EQ(tile.height, 10);
    EXPECT_FALSE(fs::exists(pack / "ball_2.png")) << "a file no manifest declares any more is removed";
    EXPECT_TRUE(fs::exists(pack / "ball_1.png"));
}

TEST_F(AssetGenerator, ReportsEveryMalformedLineWithFileAndLineAndWritesNothing) {
    writeManifest("picture ok.png 4x4 red rect\n\npicture bad.png 4x red rect\nsound s.wav 1 440\nfont f.otf\n");
    auto result = generate(pack);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(manifest.string() + ":3: error: size \"4x\" is not WIDTHxHEIGHT"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(manifest.string() + ":5: error: name \"f.otf\" of a font must end in one of .ttf"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("2 problem(s) in the manifests"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(pack));
}

TEST_F(AssetGenerator, RefusesABadCommandLine) {
    // In order: no output folder, no manifest, an unknown option.
    const std::vector<std::vector<std::string>> badCommandLines = {
        {manifest.string()},
        {"--output", pack.string()},
        {"--colour", "--output", pack.string(), manifest.string()},
    };
    for (const auto& arguments : badCommandLines) {
        auto result = asset_test::runAssetgen(arguments, root);
        // Status 2 is for the command line, apart from 1 for a faulty manifest.
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: assetgen --output FOLDER MANIFEST..."), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(pack));
}

}  // namespace
