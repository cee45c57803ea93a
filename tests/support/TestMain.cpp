// Test main: headless engine set-up shared by every test program.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "support/EngineFixture.h"
#include "support/TestScratchFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Everything the tests write goes into this folder, removed at the end.
    battle_test::TestScratchFolder scratch;
    battle_test::configureEngineForTests();
    int status = RUN_ALL_TESTS();
    // Tests without the engine fixture leave their last objects in the pool.
    engine::AutoreleasePool::current().drain();
    return status;
}
