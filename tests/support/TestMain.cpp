// Test main: headless engine set-up shared by every test program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/EngineFixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    battle_test::configureEngineForTests();
    return RUN_ALL_TESTS();
}
