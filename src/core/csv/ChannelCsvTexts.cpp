/*
 * Holds the English and Chinese wording of every channel-list problem and note, and fills a chosen
 * pattern with its arguments. Entries pairs each ChannelCsvTextId with its two patterns.
 * channelCsvText takes the pattern that lookUpText picks for the language and replaces each {n}
 * marker, n from 1 to 9, with the n-th argument. Every other character of the pattern is copied as
 * it is, so separators and punctuation come through exactly as each language writes them.
 */
#include "core/csv/ChannelCsvTexts.h"

#include "core/text/TwoLanguageText.h"

#include <array>
#include <string_view>

namespace r526 {

namespace {

using Entry = r526::TwoLanguageText<ChannelCsvTextId>;

using Id = ChannelCsvTextId;

// One entry per id, English pattern first, then Chinese. Markers refer to arguments by position,
// so the two wordings may place {1}, {2} differently in the sentence, and a pattern may repeat a
// marker, as PastLastChannel repeats {1}.
constexpr std::array Entries{
    Entry{Id::Row, "row {1}", "第 {1} 行"},
    Entry{Id::ColumnSeparator, ", ", "，"},
    Entry{Id::ReasonSeparator, ": ", "："},
    Entry{Id::EmptyText, "no channel list: the text is empty", "不是信道列表：文本为空"},
    Entry{Id::UnclosedQuote, "a quoted field is not closed", "带引号的字段没有结束"},
    Entry{Id::NoFrequencyColumn, "no Frequency column, so this is not a channel list",
          "没有 Frequency 列，因此不是信道列表"},
    Entry{Id::TooManyRows, "the list has {1} channels; the radio has 16",
          "列表有 {1} 个信道；本机只有 16 个信道"},
    Entry{Id::FileOrder,
          "Location does not number the rows 1-16 each once, so they go into channels 1-{1} in file order",
          "Location 没有把各行编为 1-16 且各只一次，因此各行按文件顺序放入信道 1-{1}"},
    Entry{Id::LeftOutColumns, "columns the radio has no place for are left out: {1}",
          "本机无处存放的列已略去：{1}"},
    Entry{Id::EmptyFrequency, "empty; every channel needs a receive frequency",
          "为空；每个信道都需要接收频率"},
    Entry{Id::NotFrequency, "not a frequency in MHz", "不是以 MHz 为单位的频率"},
    Entry{Id::OutsideBand, "outside the band {1}", "超出频段 {1}"},
    Entry{Id::SplitOutsideBand, "the transmit frequency is outside the band {1}", "发射频率超出频段 {1}"},
    Entry{Id::OffsetOutsideBand, "the transmit frequency {1} MHz is outside the band {2}",
          "发射频率 {1} MHz 超出频段 {2}"},
    Entry{Id::KeptOnStep, "{1} {2} kept as {3} MHz, the nearest channel step",
          "{1} {2} 取为最近的信道步进 {3} MHz"},
    Entry{Id::NotDuplex, "not a duplex this radio has (empty, +, -, split or off)",
          "不是本机的双工方式（空、+、-、split 或 off）"},
    Entry{Id::NeedsOffset, "needs the Offset column", "需要 Offset 列"},
    Entry{Id::TransmitBelowZero, "the transmit frequency is below 0 MHz", "发射频率低于 0 MHz"},
    Entry{Id::NotTone, "not a tone this radio has", "不是本机的亚音频率"},
    Entry{Id::NotPolarity, "not a polarity pair (NN, NR, RN or RR)", "不是极性组合（NN、NR、RN 或 RR）"},
    Entry{Id::NotDcsCode, "not a DCS code this radio has", "不是本机的数字亚音码"},
    Entry{Id::NotCrossMode, "not a cross mode this radio has", "不是本机的交叉亚音方式"},
    Entry{Id::NotToneMode, "not a tone mode this radio has", "不是本机的亚音方式"},
    Entry{Id::ReceiveOnlyTone, "receives only, so its transmit tone {1} is left out",
          "只接收，因此其发射亚音 {1} 已略去"},
    Entry{Id::NotMode, "the radio has FM (wide) and NFM (narrow) only", "本机只有 FM（宽带）和 NFM（窄带）"},
    Entry{Id::NotPower, "not High, Low or a wattage such as 5.0W", "不是 High、Low 或 5.0W 这样的功率"},
    Entry{Id::NoChannels, "the list holds no channels", "列表中没有信道"},
    Entry{Id::RowLeftOut, "row {1} left out: {2}", "第 {1} 行未导入：{2}"},
    Entry{Id::ReasonJoin, "; ", "；"},
    Entry{Id::NotAChannelRow, "row {1} holds no channel of the list", "第 {1} 行不是列表中的信道"},
    Entry{Id::TooManyChosen, "{1} rows are chosen; the radio has 16 channels",
          "选择了 {1} 行；本机只有 16 个信道"},
    Entry{Id::PastLastChannel, "from channel {1}, {2} rows would need channels {1}-{3}; the radio has 16",
          "从信道 {1} 起，{2} 行需要信道 {1}-{3}；本机只有 16 个信道"},
    Entry{Id::NothingChosen, "no row is chosen", "没有选择任何行"},
    Entry{Id::NoRowFits, "no row of the list can be taken", "列表中没有可以导入的行"},
    Entry{Id::ChannelsFull, "16 channels were taken from the rows before it", "前面的行已占满 16 个信道"},
};

} // namespace

std::string channelCsvText(ChannelCsvTextId id, Language language,
                           std::initializer_list<std::string> arguments) {
    const std::string_view pattern = lookUpText(Entries, id, language);
    std::string text;
    // A marker is exactly an opening brace, one digit 1-9 and a closing brace. The i + 2 bound
    // keeps the look-ahead inside the pattern, and anything else, such as "{0}", "{12}" or a
    // trailing "{", is copied as plain text.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                                 pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        if (!placeholder) {
            text += pattern[i];
            continue;
        }
        // Markers count from 1 and arguments from 0: "row {1}" with the arguments {"7"} uses index
        // 0 and gives "row 7". A marker with no matching argument, such as {2} there, is dropped
        // from the text.
        const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
        if (index < arguments.size())
            text += *(arguments.begin() + index);
        // Skips the digit and the closing brace; the loop's own increment then moves past them to
        // the next character.
        i += 2;
    }
    return text;
}

} // namespace r526
