/*
 * Tests the string table behind resourceText and text(TextId, Language), where text id n gives
 * resource n in Chinese and resource n + 1000 in English. The tests check that every id the
 * program fetches resolves in both languages, that Chinese texts are valid UTF-8 with non-ASCII
 * characters and English texts plain ASCII, a sample of exact pairs and enumerator names, and that
 * ids outside the table give empty texts. isValidUtf8 and hasNonAscii are helpers local to these
 * tests.
 */
#include "core/text/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace r526 {
namespace {

// Every text id pair the program fetches.
constexpr int UsedIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1020,
                           1021, 1022, 1027, 1028, 1029, 1034, 1039, 1041, 1051, 1052, 1053, 1054, 1055, 1056,
                           1057, 1058, 1060, 1063, 1064, 1067, 1068, 1075, 1076, 1077, 1078, 1085, 1086, 1087,
                           1090, 1091, 1093, 1094, 1095, 1096, 1097, 1099, 1101, 1103, 1121, 1122, 1128, 1129,
                           1186, 1187, 1188, 1189, 1195, 1251, 1252, 1255, 1256, 1257, 1259, 1260, 1261, 1262,
                           1263, 1264, 1265, 1266, 1267, 1268, 1269, 1270, 1271, 1272, 1273, 1275, 1276, 1277,
                           1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285};

// Checks that a text is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned minimum = 0;
        unsigned codePoint = 0;
        // ASCII bytes stand alone; a lead byte 110xxxxx, 1110xxxx or 11110xxx starts a 2-, 3- or
        // 4-byte sequence keeping its low 5, 4 or 3 bits, and minimum is the smallest code point
        // that length may hold.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, minimum = 0x80, codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, codePoint = lead & 0x07;
        } else {
            // Continuation bytes and 0xF8 and above cannot lead a sequence.
            return false;
        }
        // The last continuation byte sits at i + extra, which must lie inside the text: \xE6\x97
        // needs index 2 of a 2-byte text and fails.
        if (i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte 10xxxxxx adds its low 6 bits.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Below minimum is an overlong form, e.g. \xC0\xAF builds 0x2F, under 0x80; 0xD800 to
        // 0xDFFF are surrogates and 0x10FFFF is the top code point.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// True when any byte has its top bit set, which in UTF-8 marks every byte of a multi-byte
// character.
bool hasNonAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// For each used id n, resource n is the Chinese text and n + 1000 the English one, and text() must
// return exactly those.
TEST(StringTable, EveryUsedIdResolvesInBothLanguages) {
    for (const int n : UsedIds) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(resourceText(n).empty());
        EXPECT_FALSE(resourceText(n + 1000).empty());
        EXPECT_EQ(text(TextId{n}, r526::Language::Chinese), resourceText(n));
        EXPECT_EQ(text(TextId{n}, r526::Language::English), resourceText(n + 1000));
        EXPECT_TRUE(isValidUtf8(resourceText(n)));
        EXPECT_TRUE(hasNonAscii(resourceText(n)));         // Chinese texts carry Chinese characters
        EXPECT_FALSE(hasNonAscii(resourceText(n + 1000))); // English texts are plain ASCII
    }
}

TEST(StringTable, Utf8CheckRejectsBrokenText) {
    EXPECT_TRUE(isValidUtf8("无"));
    EXPECT_FALSE(isValidUtf8("\xE6\x97"));     // cut short
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xFF"));
}

TEST(StringTable, ExactPairs) {
    struct Pair {
        int n;
        std::string_view english, chinese;
    };
    // Accelerators differ by language: an English text marks the key letter with &, a Chinese text
    // ends with (&letter).
    const Pair pairs[] = {
        {1001, "&File", "文件(&F)"},
        {1005, "Save &As", "另存为(&A)"},
        {1051, "&About...", "关于...(&A)"},
        {1067, "TX Power", "发射功率"},
        {1077, "None", "无"},
        {1078, "Free Area(Bytes):", "空位(Bytes):"},
        {1189, "COM", "通信口"},
        {1255, "&About..", "关于(&A)"},
        {1259, "Incorrect File Type.", "文件类型不正确。"},
        {1260, "File has been modified, save it now?", "文件已被修改，是否保存？"},
        {1261, "Frequency is out of range.", "频率超出范围。"},
        {1271, "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"},
        {1276, "Version ", "版本"},
        {1280, " Programming Information", "软件编程信息"},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(text(TextId{p.n}, r526::Language::English), p.english) << p.n;
        EXPECT_EQ(text(TextId{p.n}, r526::Language::Chinese), p.chinese) << p.n;
    }
}

// The names say what the text is: a few names against their English text, one per kind of use.
TEST(StringTable, NamesMatchTheirTexts) {
    const std::pair<TextId, std::string_view> named[] = {
        {TextId::MenuSaveAs, "Save &As"},
        {TextId::ToolRead, "Read"},
        {TextId::TxPowerHeader, "TX Power"},
        {TextId::PowerHigh, "High"},
        {TextId::Narrow, "Narrow"},
        {TextId::SaveModifiedFile, "File has been modified, save it now?"},
        {TextId::FrequencyOutOfRange, "Frequency is out of range."},
        {TextId::CheckConnection, "Check Connection. Retry or Cancel?"},
        {TextId::ReportTitle, " Programming Information"},
        {TextId::PreviewCloseButton, "Close"},
    };
    for (const auto& [id, english] : named)
        EXPECT_EQ(text(id, r526::Language::English), english) << static_cast<int>(id);
}

// None of these ids has a resource: ids below, between and past the two ranges, and 2014 and 2289,
// the English partners of absent 1014 and 1289.
TEST(StringTable, UnknownIdsGiveEmptyTexts) {
    for (const int id : {0, 1000, 1014, 1287, 1288, 2000, 2014, 2289, 3001, -1})
        EXPECT_TRUE(resourceText(id).empty()) << id;
    EXPECT_TRUE(text(TextId{2001}, r526::Language::English).empty()); // the rule takes n in 1001-1288 only
    EXPECT_TRUE(text(TextId{1000}, r526::Language::Chinese).empty());
}

} // namespace
} // namespace r526
