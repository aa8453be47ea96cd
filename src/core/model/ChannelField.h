#pragma once

#include "core/text/Language.h"

#include "core/model/Channel.h"

#include <string>
#include <vector>

namespace r526 {

// The fields of a channel, in the order of the channel grid's columns 1-6.
enum class ChannelField { ReceiveFrequency, TransmitFrequency, DecodeTone, EncodeTone, Power, Bandwidth };

// Every field, in grid order.
const std::vector<ChannelField>& AllChannelFields();

// The fields in which two channels differ, in grid order; a channel that is present and one that
// is empty differ in every field.
std::vector<ChannelField> differentFields(const Channel& a, const Channel& b);

// The field's text as the channel grid shows it: "" where the grid cell is empty (an empty channel,
// no transmit frequency), otherwise "440.12500", "D023N", "High", "Wide" in the given language.
std::string channelFieldText(const Channel& channel, ChannelField field, Language language);

// The field's column header in the given language ("RX Freq[MHz]", ...).
std::string channelFieldName(ChannelField field, Language language);

} // namespace r526
