/*
 * Checks how checkTypedFrequency turns text typed for a frequency into the text it keeps and an
 * out-of-range flag, for a band of 400 to 470. Each EntryCase names a case and gives the typed
 * text with the kept text and flag expected. The cases cover empty input, the band edge, values
 * above and below the band, a non-number, and values brought onto a 6.25 kHz or a 5 kHz step.
 */
#include "core/model/FrequencyEntry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct EntryCase {
    std::string name;
    std::string typed;
    std::string kept;
    bool outOfRange;
};

// Makes test output name a case by its name field only.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class TypedFrequencies : public testing::TestWithParam<EntryCase> {};

TEST_P(TypedFrequencies, AreKeptAsTheChannelEditorKeepsThem) {
    const EntryCase& c = GetParam();
    // Every case gets the same 400 to 470 band, and kept texts carry five decimals, so a typed 470
    // comes back as 470.00000.
    const r526::FrequencyEntry entry = r526::checkTypedFrequency(c.typed, {400, 470});
    EXPECT_EQ(entry.text, c.kept);
    EXPECT_EQ(entry.outOfRange, c.outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Model, TypedFrequencies,
                         testing::Values(EntryCase{"Empty", "", "", false},
                                         EntryCase{"UpperEdge", "470", "470.00000", false},
                                         EntryCase{"AboveBand", "470.001", "469.99500", true},
                                         EntryCase{"BelowBand", "399.9999", "400.00000", true},
                                         EntryCase{"NotANumber", "x", "400.00000", true},
                                         EntryCase{"OnThe6k25Raster", "462.5625", "462.56250", false},
                                         EntryCase{"SnappedTo6k25", "462.5631", "462.56250", false},
                                         EntryCase{"SnappedTo5k", "440.0031", "440.00500", false}),
                         [](const auto& info) { return info.param.name; });
