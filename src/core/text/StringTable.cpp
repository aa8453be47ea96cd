/*
 * Maps numeric text ids to Chinese or English UTF-8 strings kept in one constant table sorted by
 * id. resourceText takes a raw id, treats 2001-2288 as English by taking 1000 off, and
 * binary-searches the table. text() turns a TextId and a language into that raw id and hands it to
 * resourceText. The static_assert checks at compile time that the table stays in strictly rising
 * order, which the search depends on. Any id the table lacks yields an empty view.
 */
#include "core/text/StringTable.h"

#include <algorithm>
#include <array>

namespace r526 {

namespace {

// One text pair: id n holds the Chinese text, id n + 1000 the English one.
struct TextPair {
    // The Chinese id; the English id is never stored and is always derived by adding 1000.
    int id;
    std::string_view chinese;
    std::string_view english;
};

// Sorted by id.
constexpr std::array<TextPair, 92> Table{{
    {1001, "文件(&F)", "&File"},
    {1002, "新建(&N)", "&New"},
    {1003, "打开(&O)", "&Open"},
    {1004, "保存(&S)", "&Save"},
    {1005, "另存为(&A)", "Save &As"},
    {1006, "打印(&P)", "&Print"},
    {1007, "打印预览(&V)", "Print Pre&view"},
    {1008, "退出(&X)", "E&xit"},
    {1009, "机型(&M)", "&Model"},
    {1010, "机型信息(&M)", "&Model Information"},
    {1011, "编辑(&E)", "&Edit"},
    {1012, "信道信息(&C)", "&Channel Information"},
    {1013, "可选功能(&O)", "&Optional Features"},
    {1020, "编程(&P)", "&Program"},
    {1021, "从对讲机读取数据(&R)", "&Read from Radio"},
    {1022, "向对讲机写入数据(&W)", "&Write to Radio"},
    {1027, "设置(&S)", "&Setup"},
    {1028, "通信端口(&C)", "&Communication Port"},
    {1029, "语言文件设置(&L)", "&Language File Setup"},
    {1034, "窗口(&W)", "&Window"},
    {1039, "关闭所有窗口(&W)", "Close All &Windows"},
    {1041, "可选功能", "Optional Features"},
    {1051, "关于...(&A)", "&About..."},
    {1052, "新建", "New"},
    {1053, "打开", "Open"},
    {1054, "保存", "Save"},
    {1055, "打印", "Print"},
    {1056, "读取", "Read"},
    {1057, "写入", "Write"},
    {1058, "关于", "About"},
    {1060, "信道", "CH."},
    {1063, "QT/DQT解码", "QT/DQT Dec."},
    {1064, "QT/DQT编码", "QT/DQT Enc."},
    {1067, "发射功率", "TX Power"},
    {1068, "宽带/窄带", "Wide/Narrow"},
    {1075, "关闭(&C)", "&Close"},
    {1076, "帮助(&H)", "&Help"},
    {1077, "无", "None"},
    {1078, "空位(Bytes):", "Free Area(Bytes):"},
    {1085, "关", "Off"},
    {1086, "宽带", "Wide"},
    {1087, "窄带", "Narrow"},
    {1090, "高", "High"},
    {1091, "低", "Low"},
    {1093, "机型信息", "Model Information"},
    {1094, "机型", "Model Type"},
    {1095, "频率", "Frequency"},
    {1096, "确定(&O)", "&OK"},
    {1097, "取消(&C)", "&Cancel"},
    {1099, "发射定时[秒]", "TOT[s]"},
    {1101, "静噪电平", "Squelch Level"},
    {1103, "语音通知", "Voice Announce"},
    {1121, "英文", "English"},
    {1122, "中文", "Chinese"},
    {1128, "语言文件设置", "Language File Setup"},
    {1129, "语言模式", "Language Mode"},
    {1186, "从对讲机读取数据", "Read data from radio"},
    {1187, "向对讲机写入数据", "Write data to radio"},
    {1188, "通信端口", "Communication Port"},
    {1189, "通信口", "COM"},
    {1195, "信道信息", "Channel Information"},
    {1251, "接收频率[MHz]", "RX Freq[MHz]"},
    {1252, "发射频率[MHz]", "TX Freq[MHz]"},
    {1255, "关于(&A)", "&About.."},
    {1256, "晶振选择(&O)", "&OSC Sel"},
    {1257, "晶振选择", "OSC Select"},
    {1259, "文件类型不正确。", "Incorrect File Type."},
    {1260, "文件已被修改，是否保存？", "File has been modified, save it now?"},
    {1261, "频率超出范围。", "Frequency is out of range."},
    {1262, "所有数据将被清空。", "All data will be cleared."},
    {1263, "改频(&F)", "Change &Freq."},
    {1264, "输入密码", "Input the Key."},
    {1265, "密码:", "PassWord:"},
    {1266, "密码错误！", "PassWord Error!"},
    {1267, "修改频段范围!", "Change frequency!"},
    {1268, "下限", "Min"},
    {1269, "上限", "Max"},
    {1270, "完成进度", "Completion percentage"},
    {1271, "检测连接。重试或取消？", "Check Connection. Retry or Cancel?"},
    {1272, "成功读完！", "Reading completed!"},
    {1273, "成功写完！", "Writing completed!"},
    {1275, "软件", "software"},
    {1276, "版本", "Version "},
    {1277, "发布于", "Released"},
    // The rights notice of the about box: the year follows the first line.
    {1278, "版权所有 (C)", "Copyright (C)"},
    {1279, "保留所有权利。未经授权复制或传播本软件将被依法追究。",
     "All rights reserved. Unauthorized copying or distribution of this software is prohibited."},
    {1280, "软件编程信息", " Programming Information"},
    {1281, "信道信息", "Channel Information"},
    {1282, "打印预览", "Print Preview"},
    {1283, "打印设置", "Print Set"},
    {1284, "打印", "Print"},
    {1285, "关闭", "Close"},
}};

// Constexpr so that the static_assert below can run it during compilation; an empty or one-row
// table counts as sorted.
constexpr bool isSorted() {
    for (std::size_t i = 1; i < Table.size(); ++i) {
        // Using >= rather than > also rejects two rows with the same id, which lower_bound could
        // not tell apart.
        if (Table[i - 1].id >= Table[i].id)
            return false;
    }
    return true;
}
// A row added out of order stops the build instead of quietly making lookups miss.
static_assert(isSorted(), "the text table must be sorted by id");

} // namespace

std::string_view resourceText(int id) {
    // Only 2001-2288 count as English; every other id, 1001-1288 included, is searched as Chinese
    // as it stands, so an id such as 500 or 3000 simply finds nothing.
    const bool english = id >= 2001 && id <= 2288;
    const int n = english ? id - 1000 : id;
    // lower_bound gives the first row whose id is not below n; for example 2060 becomes n = 1060
    // and lands on the "CH." row.
    const auto it = std::lower_bound(Table.begin(), Table.end(), n,
                                     [](const TextPair& pair, int key) { return pair.id < key; });
    // Gaps in the numbering, such as 1014, land on the next row up (1020), so the id must be
    // compared again before a row is returned.
    if (it == Table.end() || it->id != n)
        return {};
    return english ? it->english : it->chinese;
}

// For example, ChannelHeader (1060) in English becomes 2060, and resourceText takes the 1000 off
// again and returns "CH.".
std::string_view text(TextId id, Language language) {
    const int n = static_cast<int>(id);
    // The range is checked on the Chinese id, so adding 1000 can only produce an id inside the
    // English range resourceText accepts.
    if (n < 1001 || n > 1288)
        return {};
    return resourceText(language == Language::Chinese ? n : n + 1000);
}

} // namespace r526
