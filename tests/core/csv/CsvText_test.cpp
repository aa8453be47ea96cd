/*
 * Checks that readCsv splits text into records, each tagged with the line it starts on, and
 * reports an unclosed quote by its row. It also checks that csvLine quotes only fields that need
 * it and writes a line that readCsv reads back to the same fields.
 */
#include "core/csv/CsvText.h"

#include <gtest/gtest.h>

using r526::csvLine;
using r526::readCsv;
using Fields = std::vector<std::string>;

TEST(CsvText, ReadsQuotedFieldsLineEndingsAndAByteOrderMark) {
    // The leading byte order mark is dropped, and CRLF and LF both end a record.
    const auto result = readCsv("\xEF\xBB\xBF"
                                "a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\n\n,,\r\nlast,,");
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.records[0].fields, (Fields{"a", "b", "c"}));
    EXPECT_EQ(result.records[1].fields, (Fields{"x, y", "say \"hi\"", "two\nlines"}));
    EXPECT_EQ(result.records[1].line, 2);
    EXPECT_EQ(result.records[2].fields, (Fields{"", "", ""}));
    EXPECT_EQ(result.records[2].line, 5);
    EXPECT_EQ(result.records[3].fields, (Fields{"last", "", ""}));
    EXPECT_EQ(result.records[3].line, 6);
}

TEST(CsvText, AnUnclosedQuoteIsAnError) {
    const auto result = readCsv("a,b\n1,\"open\n2,3\n");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error, "row 2: a quoted field is not closed");
}

TEST(CsvText, WritesQuotesOnlyWhereNeededAndReadsItsOwnLinesBack) {
    const Fields fields{"plain", "a,b", "say \"hi\"", "two\nlines", ""};
    const std::string line = csvLine(fields);
    // Only the comma, quote and newline fields are quoted, quotes inside are doubled, the empty
    // last field stays bare, and the line ends in CRLF.
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n");
    const auto back = readCsv(line);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0].fields, fields);
}
