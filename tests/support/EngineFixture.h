// Headless engine set-up for tests: null drawing, generated assets, fixed frame step.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace battle_test {

// Points the resource root at the generated asset pack and silences audio and video.
void configureEngineForTests();
// Directory of the generated asset pack.
std::string assetRoot();

// Gives each test a freshly re-initialised director with the null backend and
// a fixed frame step of 1/60 s; `frames(n)` runs n frames.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void frames(int n);
    static constexpr float kStep = 1.0f / 60.0f;
};

}  // namespace battle_test
