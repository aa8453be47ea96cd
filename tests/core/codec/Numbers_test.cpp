/*
 * Checks the number helpers. numberValue reads the leading numeric part of text with its own rules
 * for blanks, signs and exponents, and formatFixed prints a double with a fixed count of decimals.
 * roundHalfEven and roundHalfAwayFromZero settle exact halves. The tables pin down the edge cases
 * a change to the parser or the rounding would most likely move.
 */
#include "core/codec/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace r526 {
namespace {

struct ValCase {
    std::string text;
    double expected;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const ValCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text) << " -> " << c.expected;
}

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumericPart) {
    EXPECT_DOUBLE_EQ(numberValue(GetParam().text), GetParam().expected)
        << "text: \"" << GetParam().text << "\"";
}

// Blanks, tabs and newlines are skipped even between digits (1 2 3 is 123), and D works like E as
// the exponent letter. An exponent with no digits after it is dropped, so 1E, 1E+ and 1EA read as
// 1. A second sign or a second point ends the number, and 1E-999 underflows to 0.
INSTANTIATE_TEST_SUITE_P(Texts, ValTest,
                         testing::Values(ValCase{"", 0}, ValCase{"abc", 0}, ValCase{"440.12500", 440.125},
                                         ValCase{"  12", 12}, ValCase{"1 2 3", 123}, ValCase{"-5.5", -5.5},
                                         ValCase{"+7", 7}, ValCase{"--5", 0}, ValCase{".5", 0.5},
                                         ValCase{".", 0}, ValCase{"12abc", 12}, ValCase{"1.2.3", 1.2},
                                         ValCase{"4A0", 4}, ValCase{"1E2", 100}, ValCase{"1D2", 100},
                                         ValCase{"2e-1", 0.2}, ValCase{"1E", 1}, ValCase{"1EA", 1},
                                         ValCase{"1E+", 1}, ValCase{"3d+2x", 300}, ValCase{"00012500", 12500},
                                         ValCase{"\t9\n", 9}, ValCase{"1E-999", 0}));

// Overflow keeps the sign, so the negative text compares equal to -HUGE_VAL.
TEST(Val, HugeExponentOverflowsToInfinity) {
    EXPECT_TRUE(std::isinf(numberValue("1E999")));
    EXPECT_EQ(numberValue("-1E999"), -HUGE_VAL);
}

struct FormatCase {
    double value;
    int decimals;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::setprecision(15) << c.value << " -> " << testing::PrintToString(c.expected);
}

class FormatFixedTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTest, FormatsWithFixedDecimals) {
    EXPECT_EQ(formatFixed(GetParam().value, GetParam().decimals), GetParam().expected)
        << "value " << GetParam().value;
}

// The double nearest 2.675 lies just below it, yet 2.68 is expected, as is 3 for 2.5 with no
// decimals, so a half in the written decimal rounds away from zero. A result that rounds to zero
// drops its sign (-0.004 gives 0.00) while -0.005 at five decimals keeps it, and carries reach the
// whole part (9.96 gives 10.0).
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTest,
    testing::Values(FormatCase{440.125, 5, "440.12500"}, FormatCase{50.125, 5, "50.12500"},
                    FormatCase{0, 5, "0.00000"}, FormatCase{0.5, 5, "0.50000"}, FormatCase{67, 1, "67.0"},
                    FormatCase{254.1, 1, "254.1"}, FormatCase{469.995, 5, "469.99500"},
                    FormatCase{44012500 / 100000.0, 5, "440.12500"}, FormatCase{2.675, 2, "2.68"},
                    FormatCase{0.05, 1, "0.1"}, FormatCase{-0.05, 1, "-0.1"}, FormatCase{-0.004, 2, "0.00"},
                    FormatCase{-0.005, 5, "-0.00500"}, FormatCase{9.96, 1, "10.0"},
                    FormatCase{999.999999, 5, "1000.00000"}, FormatCase{2.5, 0, "3"},
                    FormatCase{12345, 0, "12345"}, FormatCase{3276.8, 1, "3276.8"},
                    FormatCase{0.000004, 5, "0.00000"}, FormatCase{0.000005, 5, "0.00001"}));

TEST(Rounding, HalvesGoToEvenOrAwayFromZero) {
    struct Case {
        double value, even, away;
    };
    // Doubles near 1e15 are spaced 0.125 apart, so 1e15 + 0.5 is a true half: even keeps 1e15 and
    // away gives 1e15 + 1. The -0 entry compares equal to 0, so the sign of a rounded negative
    // half is not checked.
    const Case cases[] = {{0.5, 0, 1},
                          {1.5, 2, 2},
                          {2.5, 2, 3},
                          {-0.5, -0, -1},
                          {-1.5, -2, -2},
                          {-2.5, -2, -3},
                          {2.4, 2, 2},
                          {2.6, 3, 3},
                          {-2.6, -3, -3},
                          {670.5, 670, 671},
                          {7, 7, 7},
                          {-7, -7, -7},
                          {1e15 + 0.5, 1e15, 1e15 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.even);
        EXPECT_EQ(roundHalfAwayFromZero(c.value), c.away);
    }
}

} // namespace
} // namespace r526
