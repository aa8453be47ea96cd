/*
 * Maps the six channel fields to their grid texts, column headers and differences.
 * AllChannelFields fixes the grid order, and differentFields walks it, so its results line up
 * column by column with the grid. A field's text is empty wherever the grid cell would be blank.
 */
#include "core/model/ChannelField.h"

#include "core/text/StringTable.h"

namespace r526 {

namespace {

// Bandwidth breaks out to the return after the switch, so the function returns on every path.
TextId headerId(ChannelField field) {
    switch (field) {
    case ChannelField::ReceiveFrequency:
        return TextId::ReceiveFrequencyHeader;
    case ChannelField::TransmitFrequency:
        return TextId::TransmitFrequencyHeader;
    case ChannelField::DecodeTone:
        return TextId::DecodeToneHeader;
    case ChannelField::EncodeTone:
        return TextId::EncodeToneHeader;
    case ChannelField::Power:
        return TextId::TxPowerHeader;
    case ChannelField::Bandwidth:
        break;
    }
    return TextId::BandwidthHeader;
}

} // namespace

const std::vector<ChannelField>& AllChannelFields() {
    // Built once on first call and shared; its order is the grid's columns 1-6.
    static const std::vector<ChannelField> fields{ChannelField::ReceiveFrequency,
                                                  ChannelField::TransmitFrequency,
                                                  ChannelField::DecodeTone,
                                                  ChannelField::EncodeTone,
                                                  ChannelField::Power,
                                                  ChannelField::Bandwidth};
    return fields;
}

std::vector<ChannelField> differentFields(const Channel& a, const Channel& b) {
    // The same switch shape as headerId: Bandwidth breaks out and is compared after it.
    const auto differs = [&](ChannelField field) {
        switch (field) {
        case ChannelField::ReceiveFrequency:
            return a.receive != b.receive;
        case ChannelField::TransmitFrequency:
            return a.transmit != b.transmit;
        case ChannelField::DecodeTone:
            return a.decode != b.decode;
        case ChannelField::EncodeTone:
            return a.encode != b.encode;
        case ChannelField::Power:
            return a.power != b.power;
        case ChannelField::Bandwidth:
            break;
        }
        return a.bandwidth != b.bandwidth;
    };
    std::vector<ChannelField> fields;
    for (ChannelField field : AllChannelFields()) {
        // Differing presence marks all six fields, so a programmed channel against an empty one
        // gives the full list even where power and bandwidth match; two empty channels are
        // compared field by field.
        if (a.present() != b.present() || differs(field))
            fields.push_back(field);
    }
    return fields;
}

std::string channelFieldText(const Channel& channel, ChannelField field, Language language) {
    // An empty channel gives "" in every field, which also keeps the dereference of receive below
    // safe.
    if (!channel.present())
        return {};
    switch (field) {
    case ChannelField::ReceiveFrequency:
        return frequencyText(*channel.receive);
    case ChannelField::TransmitFrequency:
        // Transmit frequency and encode tone stay blank for a receive-only channel, whatever
        // encode holds.
        return channel.transmit ? frequencyText(*channel.transmit) : std::string();
    case ChannelField::DecodeTone:
        return channel.decode.text(language);
    case ChannelField::EncodeTone:
        return channel.transmit ? channel.encode.text(language) : std::string();
    case ChannelField::Power:
        return std::string(
            text(channel.power == Power::High ? TextId::PowerHigh : TextId::PowerLow, language));
    case ChannelField::Bandwidth:
        break;
    }
    // Bandwidth breaks out of the switch to reach this: Wide or Narrow text.
    return std::string(text(channel.bandwidth == Bandwidth::Wide ? TextId::Wide : TextId::Narrow, language));
}

std::string channelFieldName(ChannelField field, Language language) {
    return std::string(text(headerId(field), language));
}

} // namespace r526
