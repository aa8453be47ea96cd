#include "cli/TextLayout.h"

#include <gtest/gtest.h>

using r526::cli::displayWidth;
using r526::cli::jsonString;
using r526::cli::padToWidth;

TEST(TextLayout, ChineseCharactersTakeTwoColumns) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},         {"abc", 3}, {"信道", 4},     {"发射定时[秒]", 12}, {"QT/DQT解码", 10},
        {"ｗ", 2},       {"é", 1},   {"\xFF\xFE", 2}, // malformed bytes count one column each
        {"\xE4\xBF", 2},                              // a truncated sequence too
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(displayWidth(text), width) << text;
    }
    EXPECT_EQ(padToWidth("信道", 6), "信道  ");
    // Text already wider than the target width comes back whole, not cut.
    EXPECT_EQ(padToWidth("abcdef", 3), "abcdef");
}

TEST(TextLayout, JsonStringsAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"R-526[400 - 470 MHz]", "\"R-526[400 - 470 MHz]\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"中文", "\"中文\""},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(jsonString(text), json);
    }
}
