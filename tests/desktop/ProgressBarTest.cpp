// The progress bar of `battle simulate`: drawn in place on a terminal,
// nothing at all otherwise.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/ProgressBar.h"

namespace {

TEST(ProgressBar, RedrawsInPlaceAndClearsItselfAtTheEnd) {
    std::ostringstream err;
    desktop::ProgressBar bar(err, 4, true);
    bar.update(1);
    const std::string first = err.str();
    EXPECT_EQ(first.rfind("\r[#######.......................] 1/4 battles, ", 0), 0u) << first;
    EXPECT_NE(first.find(" per second, "), std::string::npos) << first;
    EXPECT_NE(first.find(" s left\033[K"), std::string::npos) << first;
    EXPECT_EQ(first.find('\n'), std::string::npos);
    // The last battle is always drawn, however soon it comes.
    bar.update(4);
    EXPECT_NE(err.str().find("\r[##############################] 4/4 battles, "), std::string::npos) << err.str();
    bar.finish();
    EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\033[K");
}

TEST(ProgressBar, ShowsNothingWhenNotShown) {
    std::ostringstream err;
    desktop::ProgressBar bar(err, 4, false);
    bar.update(1);
    bar.update(4);
    bar.finish();
    EXPECT_EQ(err.str(), "");
}

}  // namespace
