/*
 * Tests RadioMemory, which reads and writes channels, presence bits, the band and option bytes in
 * a DataImage, and RadioMemoryView, which reads channels from one. RadioMemory writes into the
 * image it was built on, so the tests check that image's bytes directly after each call. In these
 * tests channel n's row starts at n × 16, and its presence bit is bit (n − 1) mod 8 of byte 0x3D0
 * + (n − 1) / 8.
 */
#include "core/app/ImageOps.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using r526::Bandwidth;
using r526::Channel;
using r526::DataImage;
using r526::Power;
using r526::RadioMemory;
using r526::RadioMemoryView;
using r526::Tone;
using Row = std::array<std::uint8_t, 16>;

namespace {

// Runs fillNewImage on a fresh AppState and returns its image, so tests start from a new file's
// bytes and whole-image comparisons differ only by the test's own writes.
DataImage NewImage() {
    r526::AppState state;
    r526::fillNewImage(state);
    return state.image;
}

struct ChannelCase {
    std::string name;
    Channel channel;
    Row bytes; // channel row after storing the channel into a new image
};

void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the fields in Channel's member order; a nullopt transmit frequency gives the receive-only
// case.
Channel Make(std::optional<std::uint32_t> rx, std::optional<std::uint32_t> tx, Tone decode, Tone encode,
             Power power, Bandwidth bandwidth) {
    return {rx, tx, decode, encode, power, bandwidth};
}

// Covers each pair of power and bandwidth, no tones, CTCSS tones, normal and inverted DCS tones
// and one receive-only channel; three tests below store these and compare rows.
const ChannelCase ChannelCases[] = {
    {"SimplexNoTonesHighWide",
     Make(44012500, 44012500, Tone(), Tone(), Power::High, Bandwidth::Wide),
     {0x00, 0x25, 0x01, 0x44, 0x00, 0x25, 0x01, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"ReceiveOnlyLowNarrow",
     Make(40000000, std::nullopt, Tone::ctcss(670), Tone(), Power::Low, Bandwidth::Narrow),
     {0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x9E, 0x02, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF}},
    {"CtcssBothSidesLowWide",
     Make(46256250, 46756250, Tone::ctcss(2541), Tone::ctcss(670), Power::Low, Bandwidth::Wide),
     {0x50, 0x62, 0x25, 0x46, 0x50, 0x62, 0x75, 0x46, 0xED, 0x09, 0x9E, 0x02, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"DcsNormalAndInvertedHighNarrow",
     Make(43500000, 43500000, Tone::dcs(023, false), Tone::dcs(0754, true), Power::High, Bandwidth::Narrow),
     {0x00, 0x00, 0x50, 0x43, 0x00, 0x00, 0x50, 0x43, 0x13, 0x2E, 0xEC, 0xAF, 0xFD, 0xFF, 0xFF, 0xFF}},
};

} // namespace

class ChannelRows : public testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelRows, StoreAsTheEditorWritesThemAndReadBack) {
    const ChannelCase& c = GetParam();
    DataImage image = NewImage();
    RadioMemory memory(image);
    // Channel 5 puts the row at 0x50 and the presence bit at bit 4 of 0x3D0, which is 0x10.
    memory.setChannel(5, c.channel);
    EXPECT_EQ(memory.channelBytes(5), c.bytes);
    EXPECT_TRUE(memory.presenceBit(5));
    EXPECT_EQ(image[0x3D0], 0x10);
    EXPECT_EQ(memory.channel(5), c.channel);

    // Only the channel row and its presence bit changed.
    DataImage expected = NewImage();
    // A fresh image with only these 17 bytes patched in must equal the written one, so a stray
    // write anywhere else fails.
    for (int i = 0; i < 16; ++i)
        expected[0x50 + i] = c.bytes[static_cast<std::size_t>(i)];
    expected[0x3D0] = 0x10;
    EXPECT_EQ(image, expected);
}

INSTANTIATE_TEST_SUITE_P(Model, ChannelRows, testing::ValuesIn(ChannelCases),
                         [](const auto& info) { return info.param.name; });

// Builds each case from single-field setters, receive frequency first since on an empty row it
// makes a simplex channel, then the transmit frequency or its removal. The encode tone is skipped
// for the receive-only case, whose encode Tone is empty, and every row must match the one
// setChannel wrote.
TEST(RadioMemory, TheEditorsSingleEditsGiveTheSameBytesAsAWholeChannel) {
    for (const ChannelCase& c : ChannelCases) {
        DataImage image = NewImage();
        RadioMemory memory(image);
        memory.setReceiveFrequency(5, *c.channel.receive);
        if (c.channel.transmit)
            memory.setTransmitFrequency(5, *c.channel.transmit);
        else
            memory.clearTransmitFrequency(5);
        memory.setDecodeTone(5, c.channel.decode);
        if (c.channel.transmit)
            memory.setEncodeTone(5, c.channel.encode);
        memory.setPower(5, c.channel.power);
        memory.setBandwidth(5, c.channel.bandwidth);
        EXPECT_EQ(memory.channelBytes(5), c.bytes) << c.name;
    }
}

// Channel 16 is the last one, so its presence bit is the top bit of 0x3D1, 0x80.
TEST(RadioMemory, AReceiveFrequencyCreatesASimplexChannelOnlyOnAnEmptyRow) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    memory.setReceiveFrequency(16, 44000000);
    EXPECT_EQ(memory.channelBytes(16), (Row{0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00, 0x44, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(image[0x3D1], 0x80);

    memory.setReceiveFrequency(16, 44500000); // an existing channel keeps its transmit frequency
    EXPECT_EQ(memory.transmitFrequency(16), 44000000u);
    EXPECT_EQ(memory.receiveFrequency(16), 44500000u);
}

// Channels 3 and 9 sit in different presence bytes. clearChannel fills the row with 0xFF and drops
// its presence bit while channel 9 stays intact, but eraseChannelRow makes the channel absent and
// leaves the presence bit set.
TEST(RadioMemory, ClearingKeepsOtherChannelsAndTheGridErasureKeepsThePresenceBit) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    const Channel channel = ChannelCases[2].channel;
    memory.setChannel(3, channel);
    memory.setChannel(9, channel);
    EXPECT_EQ(image[0x3D0], 0x04);
    EXPECT_EQ(image[0x3D1], 0x01);

    memory.clearChannel(3);
    EXPECT_FALSE(memory.channel(3).present());
    Row blank;
    blank.fill(0xFF);
    EXPECT_EQ(memory.channelBytes(3), blank);
    EXPECT_EQ(image[0x3D0], 0x00);
    EXPECT_EQ(memory.channel(9), channel);

    memory.eraseChannelRow(9);
    EXPECT_FALSE(memory.channel(9).present());
    EXPECT_TRUE(memory.presenceBit(9));
}

// The same inverted DCS tone is written over 0xFF 0xFF and over a CTCSS tone's 0x9E 0x02, and its
// second byte comes out 0xAF and 0xA3, so some bits of the byte it replaces survive.
TEST(RadioMemory, ADcsToneKeepsTheCarriedBitsOfTheByteItReplaces) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    memory.setChannel(1, ChannelCases[0].channel);
    memory.setDecodeTone(1, Tone::dcs(0754, true)); // over FF FF
    memory.setEncodeTone(1, Tone::ctcss(670));
    memory.setEncodeTone(1, Tone::dcs(0754, true)); // over 9E 02
    const Row row = memory.channelBytes(1);
    EXPECT_EQ(row[8], 0xEC);
    EXPECT_EQ(row[9], 0xAF);
    EXPECT_EQ(row[10], 0xEC);
    EXPECT_EQ(row[11], 0xA3);
}

// The loop fills channel 2's row with 0x11 times index mod 10, so bytes 13 to 15 hold 0x33, 0x44
// and 0x55 and must survive setChannel. Storing the high-power wide channel turns byte 12 from
// 0x54 into 0x57, setting its two low bits and keeping bits 2, 4 and 6.
TEST(RadioMemory, StoringOverAChannelKeepsTheBitsAndBytesOfUnknownMeaning) {
    DataImage image = NewImage();
    for (int i = 0; i < 16; ++i)
        image[0x20 + i] = static_cast<std::uint8_t>(0x11 * (i % 10));
    image[0x20 + 12] = 0x54; // unknown bits 2, 4 and 6 set; Low, Narrow
    RadioMemory memory(image);
    memory.setChannel(2, ChannelCases[0].channel);
    const Row row = memory.channelBytes(2);
    EXPECT_EQ(row[12], 0x57);
    EXPECT_EQ(row[13], 0x33);
    EXPECT_EQ(row[14], 0x44);
    EXPECT_EQ(row[15], 0x55);
}

TEST(RadioMemory, ReadsAChannelAsTheGridShowsIt) {
    DataImage image = NewImage();
    const Row stored{0x00, 0x25, 0x01, 0x44, 0xA0, 0x00, 0x55, 0x44,
                     0x9E, 0x02, 0xEC, 0xA1, 0x02, 0x11, 0x22, 0x33};
    for (int i = 0; i < 16; ++i)
        image[0x70 + i] = stored[static_cast<std::size_t>(i)];
    // Reads channel 7 from the row the loop put at 0x70.
    const Channel channel = RadioMemoryView(image).channel(7);
    EXPECT_EQ(channel.receive, 44012500u);
    EXPECT_EQ(channel.transmit, std::nullopt); // 0xA0 is no transmit digit pair
    EXPECT_EQ(channel.encode, Tone());
    EXPECT_EQ(channel.decode, Tone::ctcss(670));
    EXPECT_EQ(channel.power, Power::Low);
    EXPECT_EQ(channel.bandwidth, Bandwidth::Wide);

    image[0x70] = 0x4A; // no receive digit pair: an empty channel
    EXPECT_EQ(RadioMemoryView(image).channel(7), Channel());
}

// A default DataImage suffices because only the number is checked; 0, 17 and −1 must throw
// std::out_of_range on a read and on a presence bit write.
TEST(RadioMemory, ChannelNumbersOutsideOneToSixteenAreRefused) {
    DataImage image;
    RadioMemory memory(image);
    for (int n : {0, 17, -1}) {
        EXPECT_THROW(memory.channel(n), std::out_of_range) << n;
        EXPECT_THROW(memory.setPresenceBit(n, true), std::out_of_range) << n;
    }
}

// Every sampled pair, low from 0 in steps of 7 and high above it in steps of 13, must read back as
// set; ASSERT stops at the first mismatch. Afterwards two byte triples that do not hold a readable
// band must give nullopt.
TEST(RadioMemory, BandRoundTripsForEveryPairOfEdges) {
    DataImage image;
    RadioMemory memory(image);
    for (int low = 0; low < 1000; low += 7) {
        for (int high = low + 1; high < 1000; high += 13) {
            memory.setBand({low, high});
            ASSERT_EQ(memory.band(), (r526::BandEdges{low, high})) << low << "-" << high;
        }
    }
    memory.setBand({136, 174});
    EXPECT_EQ(memory.bandBytes(), (std::array<std::uint8_t, 3>{0x13, 0x17, 0x64}));
    memory.setBandBytes({0x47, 0x40, 0x00});
    EXPECT_EQ(memory.band(), std::nullopt);
    memory.setBandBytes({0x40, 0xFF, 0x00});
    EXPECT_EQ(memory.band(), std::nullopt);
}

TEST(RadioMemory, OptionsReadTheirRangeAndWriteWholeBytes) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    EXPECT_EQ(memory.squelchLevel(), 2);
    EXPECT_EQ(memory.timeOutTimerSteps(), 3);
    EXPECT_EQ(memory.voiceAnnounce(), r526::VoiceAnnounce::Chinese);
    EXPECT_EQ(memory.oscillator(), r526::Oscillator::M13);

    // A squelch or time-out byte of 0x0A and a voice byte of 0x07 read as nullopt rather than as a
    // nearby value, while voice byte 0x06 reads as English.
    image[0x3F0] = 0x0A;
    image[0x3F1] = 0x0A;
    image[0x3F3] = 0x07;
    EXPECT_EQ(memory.squelchLevel(), std::nullopt);
    EXPECT_EQ(memory.timeOutTimerSteps(), std::nullopt);
    EXPECT_EQ(memory.voiceAnnounce(), std::nullopt);
    image[0x3F3] = 0x06;
    EXPECT_EQ(memory.voiceAnnounce(), r526::VoiceAnnounce::English);

    // Setters write the whole byte: English goes in as 2 even though 0x06 also reads as English.
    memory.setSquelchLevel(9);
    memory.setTimeOutTimerSteps(0);
    memory.setVoiceAnnounce(r526::VoiceAnnounce::English);
    EXPECT_EQ(image[0x3F0], 9);
    EXPECT_EQ(image[0x3F1], 0);
    EXPECT_EQ(image[0x3F3], 2);

    const std::pair<r526::Oscillator, std::uint8_t> codes[] = {{r526::Oscillator::M12_8, 0x00},
                                                               {r526::Oscillator::M13, 0x55},
                                                               {r526::Oscillator::M25_6, 0xAA},
                                                               {r526::Oscillator::M26, 0xFF}};
    for (const auto& [oscillator, code] : codes) {
        memory.setOscillator(oscillator);
        EXPECT_EQ(image[0x3F4], code);
        EXPECT_EQ(memory.oscillator(), oscillator);
    }
    // 0x60 is none of the four codes yet reads as M13.
    image[0x3F4] = 0x60;
    EXPECT_EQ(memory.oscillator(), r526::Oscillator::M13);
}
