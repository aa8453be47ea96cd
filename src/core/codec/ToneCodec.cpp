#include "core/codec/ToneCodec.h"

#include "core/app/StringTable.h"
#include "core/codec/Numbers.h"

#include <array>

namespace r526 {

namespace {

constexpr int DecodeField = 8;
constexpr int EncodeField = 10;
constexpr std::uint8_t DqtBit = 0x20;
constexpr std::uint8_t InvertedBit = 0x80;

// QT tones in tenths of a hertz, in list order.
constexpr std::array<int, 50> QtTenths{
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035, 1072, 1109, 1148,
    1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799,
    1835, 1862, 1899, 1928, 1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// DQT codes, as their three octal digits, in list order.
constexpr std::array<std::string_view, 107> DqtCodes{
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054", "065",
    "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243", "244",
    "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306", "311", "315",
    "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423",
    "431", "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
    "523", "526", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
    "664", "703", "712", "723", "731", "732", "734", "743", "754"};

std::string octalDigits(int code) {
    std::string text;
    for (int shift = 6; shift >= 0; shift -= 3)
        text += static_cast<char>('0' + ((code >> shift) & 7));
    return text;
}

// Reads the leading octal digits of a text ("23" gives 19); reading stops at the first other character.
int readOctal(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '7')
            break;
        value = value * 8 + (c - '0');
    }
    return value;
}

} // namespace

std::string readChannelTone(const DataImage& image, int channel, std::string_view side, bool chinese) {
    const int field = side == "Dec" ? DecodeField : EncodeField;
    const std::uint8_t low = image.at(channel, field);
    const std::uint8_t high = image.at(channel, field + 1);
    if (high == 0xFF || low == 0)
        return std::string(textOf(TextId::NoTone, chinese));
    if ((high & DqtBit) == 0)
        return formatFixed((high * 256 + low) / 10.0, 1);
    const int code = (high & 1) * 256 + low;
    return "D" + octalDigits(code) + ((high & InvertedBit) ? "I" : "N");
}

ToneBytes encodeTone(std::string_view text, std::uint8_t previousHigh, bool chinese) {
    if (text == textOf(TextId::NoTone, chinese))
        return {0xFF, 0xFF};

    if (!text.empty() && text.front() == 'D') {
        // The three characters after "D" are read as a decimal number whose digits are the octal code;
        // a digit 8 or 9 ends the octal reading there. Anything but three digits' worth reads as code 0.
        const double typed = numberValue(text.substr(1, 3));
        const int code =
            (typed >= 0 && typed <= 999) ? readOctal(std::to_string(static_cast<int>(typed))) : 0;
        auto high = static_cast<std::uint8_t>((previousHigh & 0x0E) | DqtBit | (code >> 8));
        if (text.back() == 'I')
            high |= InvertedBit;
        return {static_cast<std::uint8_t>(code & 0xFF), high};
    }

    // QT: tenths of a hertz. Values that the field cannot hold as a QT tone (negative, or too large
    // for the 16-bit field) are stored like text without a number: as no tone.
    const double tenths = roundHalfEven(numberValue(text) * 10.0);
    if (!(tenths >= 0.0 && tenths <= 0x7FFF))
        return {0x00, 0x00};
    const int v = static_cast<int>(tenths);
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

std::vector<std::string> buildToneList(bool chinese) {
    std::vector<std::string> list;
    list.reserve(1 + QtTenths.size() + 2 * DqtCodes.size());
    list.emplace_back(textOf(TextId::NoTone, chinese));
    for (int tenths : QtTenths)
        list.push_back(formatFixed(tenths / 10.0, 1));
    for (std::string_view code : DqtCodes)
        list.push_back("D" + std::string(code) + "N");
    for (std::string_view code : DqtCodes)
        list.push_back("D" + std::string(code) + "I");
    return list;
}

} // namespace r526
