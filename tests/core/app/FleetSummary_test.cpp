/*
 * Checks fleetSummary's one-line tally of how each radio's job ended, in English and Chinese, with
 * one parameterised case per row of Cases.
 */
#include "core/app/FleetSummary.h"

#include <gtest/gtest.h>

#include <string>

namespace r526 {
namespace {

struct SummaryCase {
    const char* name;
    FleetTally tally;
    std::string english;
    std::string chinese;
};

// gtest prints a failing case by its name instead of its raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class FleetSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(FleetSummary, CountsEachWayARadioEnded) {
    const SummaryCase& c = GetParam();
    EXPECT_EQ(fleetSummary(c.tally, Language::English), c.english);
    EXPECT_EQ(fleetSummary(c.tally, Language::Chinese), c.chinese);
}

// Written-and-verified and failed are printed even at zero. In these rows each other count shows
// only when non-zero, always in the same order, with running last.
const SummaryCase Cases[] = {
    {"Nothing", {}, "0 written and verified, 0 failed", "已写入并校验 0 台，失败 0 台"},
    {"Running",
     {.running = 4},
     "0 written and verified, 0 failed, 4 running",
     "已写入并校验 0 台，失败 0 台，正在写入 4 台"},
    {"CancelledIsNotFailed",
     {.cancelled = 3},
     "0 written and verified, 3 cancelled, 0 failed",
     "已写入并校验 0 台，已取消 3 台，失败 0 台"},
    {"EveryEnding",
     {.writtenAndVerified = 3,
      .writtenNotVerified = 1,
      .alreadyHeld = 2,
      .cancelled = 1,
      .failed = 1,
      .running = 1},
     "3 written and verified, 1 written (not verified), 2 already held this data, 1 cancelled, 1 failed, 1 "
     "running",
     "已写入并校验 3 台，已写入未校验 1 台，已有此数据 2 台，已取消 1 台，失败 1 台，正在写入 1 台"},
};

// Each instance is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Table, FleetSummary, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace r526
