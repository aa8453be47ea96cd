/*
 * Converts a channel side's squelch tone between its two stored bytes, the text the grid shows or
 * the user types, and its position in the radio's tone list. Tone is a small value of kind, value
 * and polarity: fromBytes and bytes handle the stored field, fromText and text the typed and shown
 * forms, and fromListIndex and listIndex the list. The list runs no tone, then the 50 CTCSS tones,
 * then the 107 DCS codes normal and then inverted. Both tables are built once, on first use, and
 * shared.
 */
#include "core/codec/Tone.h"

#include "core/codec/Numbers.h"
#include "core/image/MemoryLayout.h"
#include "core/text/StringTable.h"

#include <algorithm>

namespace r526 {

namespace {
// List offsets: 51 is 1 plus the 50 CTCSS tones, and 158 is 51 plus the 107 DCS codes.
constexpr int CtcssFirstIndex = 1;
constexpr int DcsNormalFirstIndex = 51;
constexpr int DcsInvertedFirstIndex = 158;
constexpr int LargestCtcssValue = 0x7FFF;

// Reads the leading octal digits of a text ("23" gives 19); reading stops at the first other character.
int readOctal(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '7')
            break;
        // Example: "178" reads 1, then 15, and stops at the 8.
        value = value * 8 + (c - '0');
    }
    return value;
}

int indexIn(const std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

const std::vector<int>& CtcssTenthsList() {
    // Values are tenths of a hertz, so 670 is 67.0 Hz.
    static const std::vector<int> list{
        670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035, 1072, 1109, 1148,
        1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799,
        1835, 1862, 1899, 1928, 1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};
    return list;
}

const std::vector<int>& DcsCodeList() {
    // The lambda runs once, on the first call, turning each octal text into its number: "754"
    // becomes 7 x 64 + 5 x 8 + 4 = 492.
    static const std::vector<int> list = [] {
        constexpr std::string_view Codes[] = {
            "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054", "065",
            "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
            "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243", "244",
            "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306", "311", "315",
            "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423",
            "431", "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
            "523", "526", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
            "664", "703", "712", "723", "731", "732", "734", "743", "754"};
        std::vector<int> codes;
        for (std::string_view digits : Codes)
            codes.push_back(readOctal(digits));
        return codes;
    }();
    return list;
}

std::string dcsCodeDigits(int code) {
    std::string text;
    // Takes three bits per digit from the top: 19 is 000 010 011 in binary, giving "023".
    for (int shift = 6; shift >= 0; shift -= 3)
        text += static_cast<char>('0' + ((code >> shift) & 7));
    return text;
}

Tone Tone::ctcss(int tenthsHz) {
    return {Kind::Ctcss, tenthsHz, false};
}

Tone Tone::dcs(int code, bool inverted) {
    return {Kind::Dcs, code, inverted};
}

Tone Tone::fromBytes(ToneBytes bytes) {
    // A zero low byte means no tone whatever the high byte holds, which is why CTCSS 0 is stored
    // as 00 00 and reads back as none.
    if (bytes.high == layout::NoToneByte || bytes.low == 0)
        return {};
    if ((bytes.high & layout::DcsBit) == 0)
        return ctcss(bytes.high * 256 + bytes.low);
    return dcs((bytes.high & layout::DcsCodeHighBit) * 256 + bytes.low,
               (bytes.high & layout::DcsInvertedBit) != 0);
}

Tone Tone::fromText(std::string_view text, Language language) {
    if (text == r526::text(TextId::NoTone, language))
        return {};
    if (!text.empty() && text.front() == 'D') {
        // The three characters after "D" are read as a decimal number whose digits are the octal code;
        // a digit 8 or 9 ends the octal reading there. Anything but three digits' worth reads as code 0.
        const double typed = numberValue(text.substr(1, 3));
        // Example: "D023N" reads 23, whose digits read as octal give code 19; "D754I" gives 492,
        // inverted because the text ends in I.
        const int code =
            (typed >= 0 && typed <= 999) ? readOctal(std::to_string(static_cast<int>(typed))) : 0;
        return dcs(code, text.back() == 'I');
    }
    // Values that the field cannot hold as a CTCSS tone (negative, or too large for the 16-bit
    // field) are stored like text without a number: as no tone.
    const double tenths = roundHalfEven(numberValue(text) * 10.0);
    if (!(tenths >= 0.0 && tenths <= LargestCtcssValue))
        return ctcss(0);
    return ctcss(static_cast<int>(tenths));
}

std::optional<Tone> Tone::fromListIndex(int index) {
    const auto& tones = CtcssTenthsList();
    const auto& codes = DcsCodeList();
    const int ctcssCount = static_cast<int>(tones.size());
    const int dcsCount = static_cast<int>(codes.size());
    // Example: index 51 gives DCS code 15 ("017") normal, 158 gives the same code inverted and 264
    // the last code inverted; 265 and above give nothing.
    if (index == 0)
        return Tone();
    if (index >= CtcssFirstIndex && index < CtcssFirstIndex + ctcssCount)
        return ctcss(tones[static_cast<std::size_t>(index - CtcssFirstIndex)]);
    if (index >= DcsNormalFirstIndex && index < DcsNormalFirstIndex + dcsCount)
        return dcs(codes[static_cast<std::size_t>(index - DcsNormalFirstIndex)], false);
    if (index >= DcsInvertedFirstIndex && index < DcsInvertedFirstIndex + dcsCount)
        return dcs(codes[static_cast<std::size_t>(index - DcsInvertedFirstIndex)], true);
    return std::nullopt;
}

std::optional<int> Tone::listIndex() const {
    switch (kind_) {
    case Kind::None:
        return 0;
    case Kind::Ctcss:
        // A CTCSS value not in the list, such as 680, has no index.
        if (const int i = indexIn(CtcssTenthsList(), value_); i >= 0)
            return CtcssFirstIndex + i;
        return std::nullopt;
    case Kind::Dcs:
        if (const int i = indexIn(DcsCodeList(), value_); i >= 0)
            return (inverted_ ? DcsInvertedFirstIndex : DcsNormalFirstIndex) + i;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Tone::text(Language language) const {
    switch (kind_) {
    case Kind::None:
        return std::string(r526::text(TextId::NoTone, language));
    case Kind::Ctcss:
        // 670 shows as "67.0".
        return formatFixed(value_ / 10.0, 1);
    case Kind::Dcs:
        return "D" + dcsCodeDigits(value_) + (inverted_ ? "I" : "N");
    }
    return {};
}

ToneBytes Tone::bytes(std::uint8_t previousHigh) const {
    switch (kind_) {
    case Kind::Ctcss:
        // Low byte first, as ToneBytes is ordered: 670 gives low 0x9E and high 0x02.
        return {static_cast<std::uint8_t>(value_ & 0xFF), static_cast<std::uint8_t>((value_ >> 8) & 0xFF)};
    case Kind::Dcs: {
        // Keeps the previous high byte's carried bits, sets the DCS flag and adds the code's top
        // bit; the inverted flag is added below only for inverted codes.
        auto high = static_cast<std::uint8_t>((previousHigh & layout::DcsCarriedBits) | layout::DcsBit |
                                              ((value_ >> 8) & layout::DcsCodeHighBit));
        if (inverted_)
            high |= layout::DcsInvertedBit;
        return {static_cast<std::uint8_t>(value_ & 0xFF), high};
    }
    case Kind::None:
        break;
    }
    // No tone fills both bytes with the no-tone marker.
    return {layout::NoToneByte, layout::NoToneByte};
}

} // namespace r526
