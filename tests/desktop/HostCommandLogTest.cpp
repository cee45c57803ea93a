// Host commands become one JSON line each, numbered with the frame they came in.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/HostCommandLog.h"
#include "engine/base/MessageBox.h"

namespace {

// The log receives what MessageBox::show is given for as long as it exists. The inner block ends
// its life before the text is compared.
TEST(HostCommandLog, WritesEveryCommandAsOneJsonLineWithItsFrame) {
    std::ostringstream out;
    {
        desktop::HostCommandLog log(out);
        // Sent before any setFrame, so it is logged under frame 0.
        engine::MessageBox::show("false", "setDispatchFlag");
        log.setFrame(42);
        engine::MessageBox::show("エラーが発生しました。\nOKを押下してください。", "エラーコード204");
        EXPECT_FALSE(log.endActivitySent());
        engine::MessageBox::show("endActivity", "endActivity");
        EXPECT_TRUE(log.endActivitySent());
    }
    // The log is gone by now, so this must not add a fourth line.
    engine::MessageBox::show("after the log", "ignored");
    // The line break inside the second message appears as a backslash and an n, which keeps each
    // command on one line of output.
    EXPECT_EQ(out.str(),
              "{\"frame\":0,\"title\":\"setDispatchFlag\",\"message\":\"false\"}\n"
              "{\"frame\":42,\"title\":\"エラーコード204\",\"message\":\"エラーが発生しました。\\nOKを押下してください。\"}\n"
              "{\"frame\":42,\"title\":\"endActivity\",\"message\":\"endActivity\"}\n");
}

}  // namespace
