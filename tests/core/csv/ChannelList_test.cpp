/*
 * Tests for readChannelList, which turns spreadsheet text into a ChannelList checked against a
 * band given as MHz edges. Each row keeps its file line, its Location, the Channel it means, and
 * its own reasons (why it does not fit) and notes. The list itself carries column notes and
 * whole-list problems. The later test follows the order the code needs: read the list, pick rows
 * (defaultRows or by hand), ask choiceProblem, and only when it finds nothing call imageWithChoice
 * to write the rows into a radio image.
 */
#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using r526::Channel;
using r526::ChannelList;
using r526::ChannelListChoice;
using r526::readChannelList;
using r526::Tone;

namespace {

// Builds a channel that receives and transmits on one frequency in units of 10 Hz, so 44600000 is
// 446.000000 MHz; bandwidth stays at Channel's default.
Channel Simplex(r526::TenHertz frequency, r526::Power power = r526::Power::High) {
    Channel channel;
    channel.receive = frequency;
    channel.transmit = frequency;
    channel.power = power;
    return channel;
}

// A list spanning two bands, numbered from 0 as many shared lists are: rows 2-3 and 6 are VHF,
// row 4 has a tone no radio has, rows 5 and 7 are UHF (row 7 off the raster).
const char* const TwoBands = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\n"
                             "0,Call 2m,146.520000,,0,,,FM,5.0W\n"
                             "1,W1ABC,146.940000,-,0.600000,Tone,100.0,FM,High\n"
                             "2,Odd,445.000000,,0,Tone,110.0,NFM,Low\n"
                             "3,Call 70cm,446.000000,,0,,,FM,1W\n"
                             "4,Marine 16,156.800000,,0,,,AM,25W\n"
                             "5,PMR,446.0062,,0,,,NFM,0.5W\n";

// Gives a fresh image from fillNewImage, used below as the memory the chosen rows are written
// into.
r526::DataImage newImage() {
    r526::AppState state;
    r526::fillNewImage(state);
    return state.image;
}

} // namespace

TEST(ChannelList, EveryRowIsJudgedOnItsOwn) {
    const ChannelList list = readChannelList(TwoBands, {400, 470});
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.rows.size(), 6u);
    const struct {
        int line;
        bool fits;
        std::vector<std::string> reasons;
    } expected[] = {
        {2, false, {"Frequency 146.520000: outside the band 400-470 MHz"}},
        {3, false, {"Frequency 146.940000: outside the band 400-470 MHz"}},
        {4, false, {"rToneFreq 110.0: not a tone this radio has"}},
        {5, true, {}},
        {6,
         false,
         {"Frequency 156.800000: outside the band 400-470 MHz",
          "Mode AM: the radio has FM (wide) and NFM (narrow) only"}},
        {7, true, {}},
    };
    // Because this list numbers its rows from 0, row i holds Location i.
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        EXPECT_EQ(list.rows[i].line, expected[i].line);
        EXPECT_EQ(list.rows[i].fits(), expected[i].fits) << i;
        EXPECT_EQ(list.rows[i].reasons, expected[i].reasons) << i;
        EXPECT_EQ(list.rows[i].location, static_cast<int>(i));
    }
    EXPECT_EQ(list.rows[0].name, "Call 2m");
    // Power text "1W" is read as Power::Low here, and "FM" leaves Simplex's default bandwidth.
    EXPECT_EQ(list.rows[3].channel, Simplex(44600000, r526::Power::Low));
    // 446.0062 MHz is off the raster, so it becomes 44600625 (446.00625 MHz); that goes into
    // notes, not reasons, so the row still fits.
    Channel pmr = Simplex(44600625, r526::Power::Low);
    pmr.bandwidth = r526::Bandwidth::Narrow;
    EXPECT_EQ(list.rows[5].channel, pmr);
    EXPECT_EQ(list.rows[5].notes,
              std::vector<std::string>{"Frequency 446.0062 kept as 446.00625 MHz, the nearest channel step"});
    // Name is still read into the row (see rows[0].name) but has no place in the radio, so the
    // list notes it once rather than per row.
    EXPECT_EQ(list.notes, std::vector<std::string>{"columns the radio has no place for are left out: Name"});
    EXPECT_EQ(r526::rowReasonText(list, list.rows[2], list.rows[2].reasons[0]),
              "row 4, rToneFreq 110.0: not a tone this radio has");

    // The other band takes the other rows.
    const ChannelList vhf = readChannelList(TwoBands, {136, 174}, r526::Language::Chinese);
    EXPECT_EQ(r526::rowsThatFit(vhf), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(vhf.rows[4].reasons.back(), "Mode AM：本机只有 FM（宽带）和 NFM（窄带）");
}

// The reader accepts tabs or commas, CRLF or LF, a header or none. With no header, columns are
// taken in export order (Location, Name, Frequency, ...) or, for a lone column, as Frequency.
TEST(ChannelList, SpreadsheetTextWithTabsOrWithoutHeader) {
    Channel shifted = Simplex(44612500);
    // 446.125 MHz plus the 5 MHz offset gives 451.125 MHz, which is 45112500.
    shifted.transmit = 45112500;
    // CTCSS is given in tenths of Hz: 100.0 Hz is 1000.
    shifted.encode = Tone::ctcss(1000);
    const struct {
        const char* name;
        const char* text;
        std::vector<Channel> channels;
    } cases[] = {
        {"tabs with header",
         "Frequency\tDuplex\tOffset\tTone\trToneFreq\n446.125\t+\t5\tTone\t100.0\n",
         {shifted}},
        {"tabs, export order",
         "1\t\t446.125000\t+\t5.000000\tTone\t100.0\t88.5\t023\tNN\t023\tTone->Tone\tFM\n",
         {shifted}},
        {"commas, export order", "7,Hill,446.125000,+,5.000000,Tone,100.0\r\n", {shifted}},
        {"one column", "446.00625\n\n446.0125\n", {Simplex(44600625), Simplex(44601250)}},
        {"one column with header", "Frequency\n446.00625\n", {Simplex(44600625)}},
        {"a name with a comma between tabs",
         "Name\tFrequency\nHill, north\t446.00625\n",
         {Simplex(44600625)}},
    };
    for (const auto& c : cases) {
        const ChannelList list = readChannelList(c.text, {400, 470});
        // The streamed text is evaluated only if the assertion fails, so front() is reached only
        // when problems is non-empty.
        ASSERT_TRUE(list.ok()) << c.name << ": " << list.problems.front();
        std::vector<Channel> channels;
        for (const auto& row : list.rows) {
            ASSERT_TRUE(row.fits()) << c.name << ": " << row.reasons.front();
            channels.push_back(*row.channel);
        }
        EXPECT_EQ(channels, c.channels) << c.name;
    }
    // A single number is a channel's frequency, so its row is row 1.
    EXPECT_EQ(readChannelList("146.52\n", {400, 470}).rows.front().line, 1);
}

// Text that yields no data rows, whether empty cells, only a header, or tabs alone, gives exactly
// one problem. Empty text has its own message, and channelsFromCsv reports the same problems as
// readChannelList.
TEST(ChannelList, AListWithoutChannelRowsIsAProblem) {
    const struct {
        const char* text;
        bool chinese;
        std::string problem;
    } cases[] = {
        {",,,\r\n,,,\r\n", false, "the list holds no channels"},
        {"Location,Name,Frequency\r\n", false, "the list holds no channels"},
        {"Location,Name,Frequency\r\n,,\r\n", true, "列表中没有信道"},
        {"\t\t\n", false, "the list holds no channels"},
        {"", false, "no channel list: the text is empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readChannelList(c.text, {400, 470},
                                  (c.chinese ? r526::Language::Chinese : r526::Language::English))
                      .problems,
                  std::vector<std::string>{c.problem})
            << c.text;
        EXPECT_EQ(r526::channelsFromCsv(c.text, {400, 470},
                                        (c.chinese ? r526::Language::Chinese : r526::Language::English))
                      .problems,
                  std::vector<std::string>{c.problem});
    }
}

TEST(ChannelList, ControlCharactersInMessagesAreEscaped) {
    using namespace std::string_literals;
    // The literal is split after \x00 so that 6 is not read as part of that hex escape. The s
    // suffix keeps the embedded NUL in the std::string.
    const ChannelList list = readChannelList("Frequency,Mode,Na\x01me\n44\x00"
                                             "6.0,F\x1bM,x\n446.0,FM,\x7f\n"s,
                                             {400, 470});
    ASSERT_EQ(list.rows.size(), 2u);
    // Control bytes show up as \xNN in reasons, frequencyText and column notes, never raw.
    EXPECT_EQ(list.rows[0].reasons,
              (std::vector<std::string>{"Frequency 44\\x006.0: not a frequency in MHz",
                                        "Mode F\\x1bM: the radio has FM (wide) and NFM (narrow) only"}));
    EXPECT_EQ(list.rows[0].frequencyText, "44\\x006.0");
    EXPECT_EQ(list.notes,
              std::vector<std::string>{"columns the radio has no place for are left out: Na\\x01me"});
    for (const std::string& problem : r526::channelsFromCsv("Frequency\n\x02\n"s, {400, 470}).problems)
        EXPECT_EQ(problem.find('\x02'), std::string::npos) << problem;
}

TEST(ChannelList, ChoosingAndPlacingRows) {
    // Eighteen UHF rows numbered 1-18, with row 3 (the second channel) outside the band.
    std::string text = "Location,Frequency\n";
    for (int n = 1; n <= 18; ++n)
        text += std::to_string(n) + "," + (n == 2 ? "146.52" : std::to_string(440 + n)) + "\n";
    const ChannelList list = readChannelList(text, {400, 470});
    ASSERT_EQ(list.rows.size(), 18u);

    // defaultRows takes the fitting rows in file order up to 16: index 1 is skipped, so it picks
    // indices 0 and 2-16, the last being Location 17.
    const std::vector<std::size_t> chosen = r526::defaultRows(list);
    ASSERT_EQ(chosen.size(), 16u);
    EXPECT_EQ(chosen.front(), 0u);
    EXPECT_EQ(chosen[1], 2u);
    EXPECT_EQ(chosen.back(), 16u);
    // Location 17 is no channel of the radio: the rows are packed in file order.
    EXPECT_FALSE(r526::placedByLocation(list, chosen));
    EXPECT_TRUE(r526::placedByLocation(list, {0, 2, 5}));
    EXPECT_FALSE(
        r526::placedByLocation(readChannelList("Location,Frequency\n3,440\n3,441\n", {400, 470}), {0, 1}));

    // Base has channels 1 and 9 filled, which shows which cases clear or keep other channels.
    r526::DataImage base = newImage();
    r526::RadioMemory(base).setChannel(1, Simplex(45000000));
    r526::RadioMemory(base).setChannel(9, Simplex(45100000));
    const struct {
        const char* name;
        ChannelListChoice choice;
        std::vector<std::pair<int, r526::TenHertz>> expected; // channel, receive; others empty
        std::string problem;
    } cases[] = {
        {"by Location", {{0, 2, 5}, std::nullopt}, {{1, 44100000}, {3, 44300000}, {6, 44600000}}, ""},
        {"file order", {{5, 17}, std::nullopt}, {{1, 44600000}, {2, 45800000}}, ""},
        {"from channel 7, others kept",
         {{3, 4}, 7},
         {{1, 45000000}, {7, 44400000}, {8, 44500000}, {9, 45100000}},
         ""},
        {"a row that cannot be taken",
         {{0, 1}, std::nullopt},
         {},
         "row 3, Frequency 146.52: outside the band 400-470 MHz"},
        {"nothing", {{}, std::nullopt}, {}, "no row is chosen"},
        {"seventeen",
         {{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, std::nullopt},
         {},
         "17 rows are chosen; the radio has 16 channels"},
        {"past channel 16",
         {{0, 2, 3}, 15},
         {},
         "from channel 15, 3 rows would need channels 15-17; the radio has 16"},
    };
    // Every case reuses the same base; the expectations show imageWithChoice returns a new image
    // and leaves base as it was.
    for (const auto& c : cases) {
        // choiceProblem must be asked first: imageWithChoice is called only when it returns
        // nothing.
        const auto problem = r526::choiceProblem(list, c.choice);
        EXPECT_EQ(problem.value_or(""), c.problem) << c.name;
        if (problem)
            continue;
        const r526::DataImage chosen = r526::imageWithChoice(base, list, c.choice);
        const r526::RadioMemoryView memory(chosen);
        // All 16 channels are checked. With no start channel, every channel not written is empty,
        // even base's 1 and 9; with a start channel (7), base's channels outside 7-8 are kept.
        for (int n = 1; n <= 16; ++n) {
            const auto found = std::find_if(c.expected.begin(), c.expected.end(),
                                            [n](const auto& entry) { return entry.first == n; });
            if (found == c.expected.end())
                EXPECT_FALSE(memory.channel(n).present()) << c.name << " channel " << n;
            else
                EXPECT_EQ(memory.channel(n).receive, found->second) << c.name << " channel " << n;
        }
    }
}
