/*
 * Checks channelCsvText, which fills an English or Chinese message chosen by id with the given
 * arguments. The first test runs every id from 0 to ChannelsFull and requires both languages to be
 * present, to differ and to use the same placeholders. The second checks real filling and that a
 * missing argument leaves its place empty.
 */
#include "core/csv/ChannelCsvTexts.h"

#include <gtest/gtest.h>

#include <string>

using r526::channelCsvText;
using r526::ChannelCsvTextId;

TEST(ChannelCsvTexts, EveryTextHasBothLanguagesWithTheSameArguments) {
    const std::initializer_list<std::string> arguments{"<1>", "<2>", "<3>"};
    for (int n = 0; n <= static_cast<int>(ChannelCsvTextId::ChannelsFull); ++n) {
        const auto id = static_cast<ChannelCsvTextId>(n);
        const std::string english = channelCsvText(id, r526::Language::English, arguments);
        const std::string chinese = channelCsvText(id, r526::Language::Chinese, arguments);
        EXPECT_FALSE(english.empty()) << n;
        EXPECT_FALSE(chinese.empty()) << n;
        EXPECT_NE(english, chinese) << n;
        // A placeholder used in only one language would drop or show an argument after a language
        // switch.
        for (const std::string& argument : arguments)
            EXPECT_EQ(english.find(argument) == std::string::npos,
                      chinese.find(argument) == std::string::npos)
                << n << " " << argument;
    }
}

TEST(ChannelCsvTexts, ArgumentsFillTheirPlaces) {
    EXPECT_EQ(channelCsvText(ChannelCsvTextId::OffsetOutsideBand, r526::Language::English,
                             {"480.00000", "400-470 MHz"}),
              "the transmit frequency 480.00000 MHz is outside the band 400-470 MHz");
    EXPECT_EQ(channelCsvText(ChannelCsvTextId::Row, r526::Language::Chinese, {"7"}), "第 7 行");
    // A missing argument leaves its place empty rather than showing the placeholder.
    EXPECT_EQ(channelCsvText(ChannelCsvTextId::Row, r526::Language::English), "row ");
}
