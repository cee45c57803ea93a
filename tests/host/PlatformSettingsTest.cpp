// The platform settings: paths, random seed, frame step and image server.
#include <cmath>
#include <limits>

#include "HostTest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "host/HostGlobals.h"

namespace host_test {
namespace {

using PlatformSettingsTest = HostTest;

// Takes values from the shared generator and so advances it; a sequence can be repeated only by
// seeding again first.
std::vector<uint32_t> draws(int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(engine::Random::shared().next());
    return values;
}

TEST_F(PlatformSettingsTest, TheSeedFixesTheRandomSequence) {
    nativeSetRandomSeed(7);
    auto first = draws(4);
    nativeSetRandomSeed(7);
    EXPECT_EQ(draws(4), first);
    // A negative seed is accepted and its sign matters: -7 must not give the same sequence as 7.
    nativeSetRandomSeed(-7);
    EXPECT_NE(draws(4), first);
}

TEST_F(PlatformSettingsTest, FrameStepAcceptsZeroOrMoreSeconds) {
    nativeSetFrameStep(0.02f);
    EXPECT_EQ(engine::Director::getInstance()->getFixedFrameStep(), 0.02f);
    // A refused value leaves the last good step, 0.02, in place. Infinity would pass a plain "not
    // negative" test and NaN fails every ordered comparison, so both need to be covered besides
    // the negative number.
    for (float bad : {-0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        nativeSetFrameStep(bad);
    EXPECT_EQ(engine::Director::getInstance()->getFixedFrameStep(), 0.02f);
    nativeSetFrameStep(0);
    EXPECT_EQ(engine::Director::getInstance()->getFixedFrameStep(), 0.0f);
}

TEST_F(PlatformSettingsTest, PathsAndImageServerAreStored) {
    auto& files = engine::FileUtils::shared();
    // The file settings are shared by the whole process, so the old paths are saved here and put
    // back below for later tests.
    const std::string root = files.getResourceRoot();
    const std::string writable = files.getWritablePath();
    nativeSetResourceRoot("/data/battle/assets/");
    nativeSetWritablePath("/data/battle/files");
    EXPECT_EQ(files.getResourceRoot(), "/data/battle/assets/");
    // The writable path gains a closing slash when it is given without one.
    EXPECT_EQ(files.getWritablePath(), "/data/battle/files/");
    files.setResourceRoot(root);
    files.setWritablePath(writable);

    nativeSetImageServer("http://127.0.0.1:8080");
    EXPECT_EQ(imageServerBaseUrl(), "http://127.0.0.1:8080");
}

}  // namespace
}  // namespace host_test
