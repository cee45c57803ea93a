// The manifest line format: what a line declares, what a malformed line
// reports, how lines of several manifests combine, and which names the code
// may spell for them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/assetgen/ManifestCoverage.h"
#include "tools/assetgen/ManifestReader.h"
#include "tools/assetgen/PackAssets.h"

namespace {

using assetgen::AssetKind;
using assetgen::Shape;

// Calls the real parser on text held in memory. The default file name matters, because the
// expected positions below, such as fixture.manifest:3, are built from it.
std::vector<assetgen::ManifestEntry> parse(const std::string& text, assetgen::Diagnostics& problems,
                                           const std::string& file = "fixture.manifest") {
    return assetgen::parseManifest(text, file, problems);
}

TEST(ManifestFormat, ReadsEveryKindOfLine) {
    assetgen::Diagnostics problems;
    auto entries = parse(
        "# a comment line\n"
        "\n"
        "picture  attack.png  120x60 orange button   # trailing comment\r\n"
        "picture baku_%02d_%02d.png 3,1..2 2 16x8 #10203040 burst\n"
        "\t sound bgm%04d.ogg 2002..2003 1.5 440\n"
        "font histrical_L.ttf\n"
        "remote %s/voice/vc_%05d_%01d.mp3\n",
        problems);
    ASSERT_TRUE(problems.empty()) << problems.front().text();
    ASSERT_EQ(entries.size(), 5u);

    EXPECT_EQ(entries[0].kind, AssetKind::Picture);
    EXPECT_EQ(entries[0].name.text(), "attack.png");
    EXPECT_EQ(entries[0].picture, (assetgen::PictureLook{120, 60, {245, 140, 30, 255}, Shape::Button}));
    EXPECT_EQ(entries[0].where.text(), "fixture.manifest:3");

    // There is one value list for each field of the name. The list 3,1..2 joins a single value
    // with a range and comes back in ascending order as 1, 2, 3.
    EXPECT_EQ(entries[1].fieldValues, (std::vector<std::vector<int>>{{1, 2, 3}, {2}}));
    // A colour written as # and eight hex digits is read as four bytes in the order written, the
    // last one being the fourth component that a named colour gets as 255.
    EXPECT_EQ(entries[1].picture, (assetgen::PictureLook{16, 8, {0x10, 0x20, 0x30, 0x40}, Shape::Burst}));

    EXPECT_EQ(entries[2].kind, AssetKind::Sound);
    EXPECT_EQ(entries[2].tone, (assetgen::Tone{1.5, 440}));
    EXPECT_EQ(entries[2].fieldValues, (std::vector<std::vector<int>>{{2002, 2003}}));

    EXPECT_EQ(entries[3].kind, AssetKind::Font);
    EXPECT_EQ(entries[4].kind, AssetKind::Remote);
    EXPECT_EQ(entries[4].where.line, 7);
}

// One faulty line with a fragment of the complaint it must cause. Matching a fragment keeps the
// test valid when the rest of the wording changes.
struct MalformedLine {
    const char* line;
    const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. It makes a failing case show the manifest line itself.
void PrintTo(const MalformedLine& malformed, std::ostream* out) { *out << malformed.line; }

class MalformedManifestLine : public ::testing::TestWithParam<MalformedLine> {};

TEST_P(MalformedManifestLine, IsReportedWithItsFileAndLineAndSkipped) {
    assetgen::Diagnostics problems;
    // The faulty line sits between two good ones. Exactly one problem and two entries show that
    // the parser drops just that line, reports it once and carries on with the next.
    auto entries = parse("picture good.png 1x1 red rect\n" + std::string(GetParam().line) + "\nfont after.ttf\n",
                         problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where.text(), "fixture.manifest:2");
    EXPECT_NE(problems[0].message.find(GetParam().message), std::string::npos) << problems[0].message;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name.text(), "after.ttf");
}

// Several rows sit just past a limit: 4097 against 4096, 61 against 60, and 0..20000, which is
// 20001 values against 10000. In the row with 0..999 and 0..99 each list is allowed alone, but
// together they make 1000 * 100 = 100000 names. The row ending in #not-a-comment shows that a #
// joined to the next word starts no comment, so the line has five words after "picture" instead of
// four.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedManifestLine,
    ::testing::Values(
        MalformedLine{"pictures a.png 1x1 red rect", "unknown entry \"pictures\""},
        MalformedLine{"picture", "missing name"},
        MalformedLine{"picture a.bmp 1x1 red rect", "must end in one of .png, .jpg, .jpeg"},
        MalformedLine{"picture .png 1x1 red rect", "must end in one of"},
        MalformedLine{"picture /abs/a.png 1x1 red rect", "relative"},
        MalformedLine{"picture up/../a.png 1x1 red rect", "\"..\""},
        MalformedLine{"picture a\\b.png 1x1 red rect", "'/'"},
        MalformedLine{"picture a_%x.png 1 1x1 red rect", "unsupported field"},
        MalformedLine{"picture a_%s.png 1 1x1 red rect", "unsupported field"},
        MalformedLine{"picture a_%3d.png 1 1x1 red rect", "unsupported field"},
        MalformedLine{"picture a_%02d.png 1x1 red rect", "with 1 value list(s)"},
        MalformedLine{"picture a_%02d.png 5..1 1x1 red rect", "must run upwards"},
        MalformedLine{"picture a_%02d.png 1..x 1x1 red rect", "value list \"1..x\""},
        MalformedLine{"picture a_%02d.png 1, 1x1 red rect", "value list \"1,\""},
        MalformedLine{"picture a_%d.png 0..20000 1x1 red rect", "at most 10000 values"},
        MalformedLine{"picture a_%d_%d.png 0..999 0..99 1x1 red rect", "more than 10000 names"},
        MalformedLine{"picture a.png 0x1 red rect", "size \"0x1\""},
        MalformedLine{"picture a.png 64 red rect", "size \"64\""},
        MalformedLine{"picture a.png 4097x1 red rect", "sides 1 to 4096"},
        MalformedLine{"picture a.png 1x1 bleu rect", "unknown colour \"bleu\""},
        MalformedLine{"picture a.png 1x1 #12345 rect", "unknown colour \"#12345\""},
        MalformedLine{"picture a.png 1x1 red sqare", "unknown shape \"sqare\" (shapes: rect, frame"},
        MalformedLine{"picture a.png 1x1 red rect #not-a-comment", "got 5 word(s) after \"picture\""},
        MalformedLine{"sound a.wav 0 440", "length \"0\""},
        MalformedLine{"sound a.wav nan 440", "length \"nan\""},
        MalformedLine{"sound a.wav 61 440", "up to 60"},
        MalformedLine{"sound a.wav 1 5", "pitch \"5\""},
        MalformedLine{"sound a.wav 1", "expected \"sound NAME [VALUES...] SECONDS HZ\""},
        MalformedLine{"sound a.png 1 440", "must end in one of .wav, .ogg, .mp3"},
        MalformedLine{"font a_%d.ttf", "without fields"},
        MalformedLine{"font a.otf", "must end in one of .ttf"},
        MalformedLine{"font a.ttf b.ttf", "expected \"font NAME\""},
        MalformedLine{"remote %s", "must end in one of"},
        MalformedLine{"remote a_%q.png", "unsupported field"}));

TEST(ManifestFormat, AFileThatCannotBeReadIsOneProblem) {
    assetgen::Diagnostics problems;
    EXPECT_TRUE(assetgen::readManifestFile("/no/such/assets.manifest", problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    // The text has no line number after the path, since the problem concerns the whole file and
    // not one of its lines.
    EXPECT_EQ(problems[0].text(), "/no/such/assets.manifest: cannot read the manifest (no such file, or not a "
                                  "readable file)");
}

// Expansion and merging are tested together: the first pattern makes 2 * 2 = 4 names, and the
// second manifest repeats one of them with the same look, which must count as agreement and not as
// a conflict.
TEST(PackAssets, ExpandPatternsAndMergeAgreeingDeclarations) {
    assetgen::Diagnostics problems;
    auto entries = parse("picture b_%d_%02d.png 1..2 7,9 4x4 red rect\nremote files/%s.png\n", problems, "a.manifest");
    auto more = parse("sound z.wav 1 440\npicture b_2_09.png 4x4 red rect\n", problems, "b.manifest");
    entries.insert(entries.end(), more.begin(), more.end());

    auto assets = assetgen::listPackAssets(entries, problems);
    EXPECT_TRUE(problems.empty());
    std::vector<std::string> names;
    for (const auto& asset : assets) names.push_back(asset.name);
    // The names come out sorted although z.wav is declared before the repeated picture. The remote
    // entry adds nothing to the list, as it stands for no file of the pack.
    EXPECT_EQ(names, (std::vector<std::string>{"b_1_07.png", "b_1_09.png", "b_2_07.png", "b_2_09.png", "z.wav"}));
    // Index 3 is b_2_09.png, the name both manifests declare. It keeps both places, in the order
    // in which the entries were passed.
    ASSERT_EQ(assets[3].declaredAt.size(), 2u);
    EXPECT_EQ(assets[3].declaredAt[1].text(), "b.manifest:2");
}

TEST(PackAssets, ReportAConflictingDeclarationOncePerLine) {
    assetgen::Diagnostics problems;
    auto entries = parse("picture b_%d.png 1..3 4x4 red rect\n", problems, "a.manifest");
    auto more = parse("picture b_%d.png 2..3 4x4 blue rect\nsound b_1.png 1 440\n", problems, "b.manifest");
    entries.insert(entries.end(), more.begin(), more.end());
    // The sound line already fails in the parser and yields no entry, so it cannot take part in
    // the conflict below. Clearing the list lets the next count cover the merge alone.
    ASSERT_EQ(problems.size(), 1u);  // a sound cannot be a .png
    problems.clear();

    assetgen::listPackAssets(entries, problems);
    // Both b_2.png and b_3.png are blue in one manifest and red in the other, yet the line is
    // reported a single time, with the first name that clashes.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(), "b.manifest:1: \"b_2.png\" is declared differently at a.manifest:1");
}

// A name as the code would spell it, either finished or still holding printf fields, and whether
// the fixture manifest covers it.
struct UsedName {
    const char* name;
    bool declared;
};

void PrintTo(const UsedName& used, std::ostream* out) { *out << used.name; }

// Checks each name against one small manifest that has fixed names, patterns with value lists and
// remote patterns, since these three are matched by different rules.
class ManifestCoverage : public ::testing::TestWithParam<UsedName> {
protected:
    static std::vector<assetgen::ManifestEntry> entries() {
        assetgen::Diagnostics problems;
        // The sound list leaves a gap between 1001 and 2002, so that a number inside the overall
        // span can still be undeclared.
        return assetgen::parseManifest(
            "picture attack.png 8x8 red rect\n"
            "picture baku_%02d_%02d.png 1..5 1..3 8x8 red burst\n"
            "sound bgm%04d.ogg 1000..1001,2002..2021 1 440\n"
            "font histrical_L.ttf\n"
            "remote %s/voice/vc_%05d_%01d.mp3\n"
            "remote enemy/%d.png\n",
            "fixture.manifest", problems);
    }
};

TEST_P(ManifestCoverage, DecidesWhetherTheCodesNameIsDeclared) {
    EXPECT_EQ(assetgen::isDeclared(entries(), GetParam().name), GetParam().declared) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ManifestCoverage,
    ::testing::Values(UsedName{"attack.png", true}, UsedName{"attack2.png", false}, UsedName{"Attack.png", false},
                      UsedName{"histrical_L.ttf", true}, UsedName{"baku_%02d_%02d.png", true},
                      UsedName{"baku_03_02.png", true}, UsedName{"baku_06_01.png", false},
                      UsedName{"baku_%02d_01.png", true}, UsedName{"baku_%02d_04.png", false},
                      UsedName{"baku_03_%02d.png", true}, UsedName{"baku_%d_01.png", false},
                      UsedName{"baku_%2d_01.png", false}, UsedName{"bgm%04d.ogg", true},
                      UsedName{"bgm2010.ogg", true}, UsedName{"bgm1500.ogg", false},
                      UsedName{"%s/voice/vc_%05d_%01d.mp3", true},
                      UsedName{"http://127.0.0.1:8080/voice/vc_00123_1.mp3", true},
                      UsedName{"/voice/vc_00123_1.mp3", false}, UsedName{"enemy/12.png", true},
                      UsedName{"enemy/%d.png", true}, UsedName{"enemy/%03d.png", true},
                      UsedName{"enemy/%s.png", false}, UsedName{"enemy/a.png", false},
                      UsedName{"enemy/.png", false}));

}  // namespace
