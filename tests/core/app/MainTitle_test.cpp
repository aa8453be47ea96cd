/*
 * Checks the main window title, which shows the band edges and only the last part of the file
 * name. Also checks displayFileName, which cuts a path after its last separator; backslashes count
 * as separators only on Windows.
 */
#include "core/app/MainTitle.h"

#include <gtest/gtest.h>

#include <string>

namespace r526 {
namespace {

TEST(MainTitle, ShowsBandAndFileName) {
    struct Case {
        std::int16_t low, high;
        std::string fileName, title;
    };
    // A path ending in a separator leaves an empty name, as the "dir/" case shows.
    const Case cases[] = {
        {400, 470, "Untitled", "R-526[400 - 470 MHz] [FileName: Untitled]"},
        {136, 174, "/home/user/data/site1.dat", "R-526[136 - 174 MHz] [FileName: site1.dat]"},
        {400, 470, "x.dat", "R-526[400 - 470 MHz] [FileName: x.dat]"},
        {0, 999, "dir/", "R-526[0 - 999 MHz] [FileName: ]"},
    };
    for (const Case& c : cases) {
        AppState state;
        state.bandLowMHz = c.low;
        state.bandHighMHz = c.high;
        state.fileName = c.fileName;
        EXPECT_EQ(mainTitle(state), c.title);
    }
}

TEST(DisplayFileName, TakesThePartAfterTheLastSeparator) {
    EXPECT_EQ(displayFileName("/a/b/c.dat"), "c.dat");
    EXPECT_EQ(displayFileName("c.dat"), "c.dat");
    EXPECT_EQ(displayFileName(""), "");
    EXPECT_EQ(displayFileName("/c.dat"), "c.dat");
#ifdef _WIN32
    EXPECT_EQ(displayFileName("C:\\data\\site1.dat"), "site1.dat");
    // Forward and back slashes mixed in one path both count as separators.
    EXPECT_EQ(displayFileName("C:\\data/sub\\site1.dat"), "site1.dat");
#else
    // Elsewhere a backslash is an ordinary character of a file name.
    EXPECT_EQ(displayFileName("/tmp/odd\\name.dat"), "odd\\name.dat");
#endif
}

} // namespace
} // namespace r526
