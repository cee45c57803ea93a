/*
 * Surrounds each test with a reset of the state shared across the process: cache utilities, HTTP
 * client, recorded messages, notification observers and the files on disk. Downloads move on only
 * while the test runs frames, so a test starts one, waits for the client's unfinished count to
 * reach zero and then looks at the results. Failures arrive through the observer, assert errors
 * through the message recorder.
 */
#include "WebImageFixture.h"

#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/HttpClient.h"
#include "host/HostChannel.h"
#include "webimage/WebCacheUtils.h"
#include "webimage/WebSprite.h"

namespace webimage_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Short, so that a stalled server costs the tests little time, yet ample for
// a whole picture from the loopback interface on a slow machine.
constexpr std::chrono::milliseconds kTestTimeout = 1000ms;
// Well above the slowest expected chain: three stalled attempts of 1000 ms each take about 3 s.
constexpr auto kGiveUpAfter = 20s;
}  // namespace

void WebImageTest::SetUp() {
    EngineTest::SetUp();
    WebCacheUtils::purgeFileUtils();
    // Must stay the folder name that cacheFolder() appends, or the tests look in the wrong place.
    WebCacheUtils::sharedFileUtils().setCacheDirectory("files");
    // Also clears what a run that died before TearDown left; an absent folder is no error.
    fs::remove_all(writableFolder());
    engine::HttpClient::shared().setDefaultTimeout(kTestTimeout);
    engine::MessageBox::clearRecorded();
    // The callback captures this, so TearDown has to remove it before the fixture is destroyed.
    // The stored pointers own nothing and serve for comparison only.
    engine::NotificationCenter::shared().addObserver(this, WebSprite::kLoadFailedNotification,
                                                     [this](engine::Ref* object) { failures.push_back(object); });
}

void WebImageTest::TearDown() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::HttpClient::shared().reset();
    engine::HttpClient::shared().setDefaultTimeout(engine::HttpClient::kDefaultTotalTimeout);
    WebCacheUtils::purgeFileUtils();
    EngineTest::TearDown();
    fs::remove_all(writableFolder());
}

fs::path WebImageTest::writableFolder() { return engine::FileUtils::shared().getWritablePath(); }

fs::path WebImageTest::cacheFolder() { return writableFolder() / "files"; }

// Returns true without running a frame when nothing is pending. The deadline is tested between
// frames, so it cannot interrupt one that hangs.
bool WebImageTest::framesUntilSettled() {
    auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    engine::HttpClient& client = engine::HttpClient::shared();
    while (client.unfinishedRequestCount() > 0) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(1ms);
        frames(1);
    }
    return true;
}

std::vector<std::string> WebImageTest::assertReports() {
    std::vector<std::string> reports;
    for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded())
        if (entry.title == host::command::kAssertError) reports.push_back(entry.message);
    return reports;
}

}  // namespace webimage_test
