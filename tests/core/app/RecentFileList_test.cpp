/*
 * Checks RecentFileList, which keeps recent paths newest first. The cases show add moving a new or
 * repeated path to the front, dropping the oldest beyond four entries and ignoring an empty path.
 * They also show the constructor dropping empty and repeated paths and cutting the list to four,
 * and remove taking out one path.
 */
#include "core/app/RecentFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

struct AddCase {
    const char* name;
    Paths start;
    std::string added;
    Paths expected;
};

class RecentFileListAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentFileListAdd, PutsTheFileFirst) {
    r526::RecentFileList list(GetParam().start);
    list.add(GetParam().added);
    EXPECT_EQ(list.paths(), GetParam().expected);
}

// Each case starts a list from start, adds one path and compares the whole list; names come from
// the name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileListAdd,
    ::testing::Values(
        AddCase{"IntoEmpty", {}, "/a.dat", {"/a.dat"}},
        AddCase{"NewestFirst", {"/a.dat", "/b.dat"}, "/c.dat", {"/c.dat", "/a.dat", "/b.dat"}},
        AddCase{"RepeatMovesUp", {"/a.dat", "/b.dat", "/c.dat"}, "/c.dat", {"/c.dat", "/a.dat", "/b.dat"}},
        AddCase{"FirstStaysFirst", {"/a.dat", "/b.dat"}, "/a.dat", {"/a.dat", "/b.dat"}},
        AddCase{"OldestFallsOff",
                {"/a.dat", "/b.dat", "/c.dat", "/d.dat"},
                "/e.dat",
                {"/e.dat", "/a.dat", "/b.dat", "/c.dat"}},
        AddCase{"EmptyPathIgnored", {"/a.dat"}, "", {"/a.dat"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(RecentFileList, StoredPathsAreCleanedAndCut) {
    const r526::RecentFileList list({"/a.dat", "", "/a.dat", "/b.dat", "/c.dat", "/d.dat", "/e.dat"});
    EXPECT_EQ(list.paths(), (Paths{"/a.dat", "/b.dat", "/c.dat", "/d.dat"}));
}

TEST(RecentFileList, RemoveTakesOnlyThatFile) {
    r526::RecentFileList list({"/a.dat", "/b.dat", "/c.dat"});
    EXPECT_TRUE(list.remove("/b.dat"));
    EXPECT_EQ(list.paths(), (Paths{"/a.dat", "/c.dat"}));
    // Removing a path that is no longer listed returns false and leaves the list as it was.
    EXPECT_FALSE(list.remove("/b.dat"));
    EXPECT_EQ(list.paths(), (Paths{"/a.dat", "/c.dat"}));
}

} // namespace
