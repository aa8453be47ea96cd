/*
 * Checks how a Channel's fields become grid cell texts in English and Chinese, and how
 * differentFields lists the fields two channels disagree on, in grid order. Texts renders a
 * channel through every field of AllChannelFields, so each test compares a whole row of cells.
 */
#include "core/model/ChannelField.h"

#include <gtest/gtest.h>

using r526::Bandwidth;
using r526::Channel;
using r526::ChannelField;
using r526::Power;
using r526::Tone;
using Fields = std::vector<ChannelField>;
using Strings = std::vector<std::string>;

namespace {

// Frequencies count 10 Hz steps, so 44012500 shows as 440.12500; 023 is an octal literal and shows
// as D023N, and 670 shows as 67.0.
const Channel Repeater{44012500,         44512500,   Tone::dcs(023, false),
                       Tone::ctcss(670), Power::Low, Bandwidth::Narrow};

std::vector<std::string> Texts(const Channel& channel, bool chinese) {
    std::vector<std::string> texts;
    for (ChannelField field : r526::AllChannelFields())
        texts.push_back(r526::channelFieldText(
            channel, field, (chinese ? r526::Language::Chinese : r526::Language::English)));
    return texts;
}

} // namespace

TEST(ChannelField, TextsAreTheChannelGridsCells) {
    EXPECT_EQ(Texts(Repeater, false), (Strings{"440.12500", "445.12500", "D023N", "67.0", "Low", "Narrow"}));
    EXPECT_EQ(Texts(Repeater, true), (Strings{"440.12500", "445.12500", "D023N", "67.0", "低", "窄带"}));
    Channel receiveOnly = Repeater;
    // Without a transmit frequency or an encode tone, those two cells are empty.
    receiveOnly.transmit.reset();
    receiveOnly.encode = Tone();
    EXPECT_EQ(Texts(receiveOnly, false), (Strings{"440.12500", "", "D023N", "", "Low", "Narrow"}));
    EXPECT_EQ(Texts(Channel(), false), (Strings{"", "", "", "", "", ""}));
    EXPECT_EQ(r526::channelFieldName(ChannelField::TransmitFrequency, r526::Language::English),
              "TX Freq[MHz]");
    EXPECT_EQ(r526::channelFieldName(ChannelField::Bandwidth, r526::Language::English), "Wide/Narrow");
}

TEST(ChannelField, DifferentFieldsNameEachChangeInGridOrder) {
    EXPECT_EQ(r526::differentFields(Repeater, Repeater), Fields{});
    Channel changed = Repeater;
    changed.bandwidth = Bandwidth::Wide;
    changed.decode = Tone::dcs(023, true);
    // Transmit set equal to receive still differs from the repeater's 445.12500.
    changed.transmit = 44012500;
    EXPECT_EQ(r526::differentFields(Repeater, changed),
              (Fields{ChannelField::TransmitFrequency, ChannelField::DecodeTone, ChannelField::Bandwidth}));
    // An empty Channel differs in every field.
    EXPECT_EQ(r526::differentFields(Repeater, Channel()), r526::AllChannelFields());
}
