/*
 * Checks Tone, the value type behind the tone list: for both languages every list index must map
 * to a Tone, to its text and back, and to bytes and back over several previous high bytes. Tones
 * outside the list, such as ctcss(1001) or dcs(0, false), have no list index but keep their bytes.
 * Indices outside 0 to ListSize-1 give std::nullopt.
 */
#include "core/codec/Tone.h"
#include "core/codec/ToneCodec.h"

#include <gtest/gtest.h>

using r526::Tone;
using r526::ToneBytes;

TEST(Tone, EveryListEntryRoundTripsThroughIndexTextAndBytes) {
    for (const r526::Language language : {r526::Language::English, r526::Language::Chinese}) {
        const std::vector<std::string> list = r526::buildToneList(language);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(Tone::ListSize));
        for (int index = 0; index < Tone::ListSize; ++index) {
            const Tone tone = *Tone::fromListIndex(index);
            EXPECT_EQ(tone.listIndex(), index);
            EXPECT_EQ(tone.text(language), list[static_cast<std::size_t>(index)]);
            EXPECT_EQ(Tone::fromText(list[static_cast<std::size_t>(index)], language), tone);
            for (std::uint8_t previous : {0x00, 0x02, 0xFF})
                EXPECT_EQ(Tone::fromBytes(tone.bytes(previous)), tone) << index;
        }
    }
    EXPECT_EQ(Tone::fromListIndex(-1), std::nullopt);
    EXPECT_EQ(Tone::fromListIndex(Tone::ListSize), std::nullopt);
}

TEST(Tone, TonesOutsideTheListHaveNoIndexButKeepTheirBytes) {
    // 0x03E8 is 1000, so ctcss takes tenths of a hertz.
    const Tone odd = Tone::fromBytes({0xE8, 0x03}); // 100.0 Hz is listed, 100.1 is not
    EXPECT_EQ(odd, Tone::ctcss(1000));
    EXPECT_EQ(Tone::ctcss(1001).listIndex(), std::nullopt);
    EXPECT_EQ(Tone::dcs(0, false).listIndex(), std::nullopt);
    EXPECT_EQ(Tone::fromText("D000N", r526::Language::English).bytes(0xFF), (ToneBytes{0x00, 0x2E}));
    EXPECT_EQ(Tone::fromText("abc", r526::Language::English).bytes(0xFF), (ToneBytes{0x00, 0x00}));
    EXPECT_TRUE(Tone::fromBytes({0x00, 0x00}).isNone());
    EXPECT_TRUE(Tone::fromBytes({0x12, 0xFF}).isNone());
}
