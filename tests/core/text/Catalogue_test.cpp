#include "core/text/Catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using r526::fillText;
using r526::Language;
using r526::Text;

namespace {

// The placeholders a text holds: {1, 2} for "from %1 to %2".
std::set<char> placeholders(std::string_view text) {
    std::set<char> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    }
    return found;
}

} // namespace

TEST(Catalogue, EveryTextHasBothLanguagesWithTheSamePlaceholders) {
    for (int n = 0; n < static_cast<int>(Text::Count); ++n) {
        const auto id = static_cast<Text>(n);
        const std::string_view english = r526::text(id, Language::English);
        const std::string_view chinese = r526::text(id, Language::Chinese);
        EXPECT_FALSE(english.empty()) << n;
        EXPECT_FALSE(chinese.empty()) << n;
        EXPECT_NE(english, chinese) << n;
        EXPECT_EQ(placeholders(english), placeholders(chinese)) << n << " " << english;
    }
}

TEST(Catalogue, ArgumentsFillTheirPlaces) {
    EXPECT_EQ(r526::text(Text::CsvOffsetOutsideBand, Language::English, {"480.00000", "400-470 MHz"}),
              "the transmit frequency 480.00000 MHz is outside the band 400-470 MHz");
    EXPECT_EQ(r526::text(Text::CsvRow, Language::Chinese, {"7"}), "第 7 行");
    // A placeholder may come twice, and an argument is put in as it is.
    EXPECT_EQ(fillText("%1-%2-%1", {"%2", "b"}), "%2-b-%2");
    // A missing argument leaves its place empty rather than showing the placeholder.
    EXPECT_EQ(r526::text(Text::CsvRow, Language::English, {}), "row ");
}
