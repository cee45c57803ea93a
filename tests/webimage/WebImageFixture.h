// A fresh engine, an empty remote cache ("files" under the test process's
// writable path), nothing recorded, and a count of the failure notifications.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/EngineFixture.h"

namespace webimage_test {

class WebImageTest : public battle_test::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path writableFolder();
    static std::filesystem::path cacheFolder();
    // Runs frames until every request has completed (true), or gives up.
    bool framesUntilSettled();
    // Every "Assert error" message sent to the host, in order.
    static std::vector<std::string> assertReports();

    // The objects of the failure notifications posted so far.
    std::vector<engine::Ref*> failures;
};

}  // namespace webimage_test
