#include "ChannelFixture.h"
#include "InProcessCliTest.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using r526::DataImage;

namespace {

// Channel lists in and out of data files, with the tool run in-process.
class CsvCommandsTest : public InProcessCliTest {
  protected:
    static void writeText(const std::string& path, const std::string& text) {
        r526::writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    static std::string readText(const std::string& path) {
        const auto bytes = r526::readWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    static DataImage readImage(const std::string& path) {
        return r526::parseDataFile(r526::readWholeFile(path));
    }

    static void writeImage(const std::string& path, const DataImage& image) {
        r526::writeFileAtomically(path, r526::buildDataFile(image));
    }
};

DataImage NewImage(int low = 400, int high = 470) {
    r526::AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(low);
    state.bandHighMHz = static_cast<std::int16_t>(high);
    r526::fillNewImage(state);
    return state.image;
}

// Channels 1, 2 and 7 of a 400-470 MHz image, with tones, a repeater shift and a receive-only channel.
DataImage ThreeChannelImage() {
    DataImage image = NewImage();
    programChannel(image, 1, "400.00000");
    programChannel(image, 2, "446.00625", 0xFC);
    r526::RadioMemory memory(image);
    memory.setPresenceBit(1, true);
    memory.setPresenceBit(2, true);
    memory.setChannel(7, {43500000, 43000000, r526::Tone::ctcss(885), r526::Tone::dcs(023, true),
                          r526::Power::High, r526::Bandwidth::Wide});
    memory.setDecodeTone(1, r526::Tone::ctcss(670));
    memory.clearTransmitFrequency(2);
    return image;
}

const char* const Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

} // namespace

TEST_F(CsvCommandsTest, ExportWritesTheChannelsAndImportGivesBackTheSameImage) {
    const DataImage image = ThreeChannelImage();
    writeImage("three.dat", image);
    const Result exported = run({"export-csv", "three.dat", "three.csv"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out + exported.err, "");
    EXPECT_EQ(readText("three.csv"),
              std::string(Header) +
                  "1,,400.000000,,0.000000,TSQL-R,67.0,88.5,023,NN,023,Tone->Tone,FM,12.5,,High,,,,,\r\n"
                  "2,,446.006250,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,Low,,,,,\r\n"
                  "7,,435.000000,-,5.000000,Cross,88.5,88.5,023,RN,023,DTCS->Tone,FM,12.5,,High,,,,,\r\n");

    const Result imported = run({"import-csv", "three.csv", "back.dat"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(readImage("back.dat"), image);
}

TEST_F(CsvCommandsTest, ProblemsArePrintedOneALineAndNothingIsWritten) {
    writeText("bad.csv", "Location,Frequency,Tone,rToneFreq,Mode\n"
                         "1,440.0,Tone,159.9,FM\n"
                         "2,480.0,,,AM\n");
    writeImage("old.dat", ThreeChannelImage());
    const auto before = r526::readWholeFile("old.dat");
    for (const char* output : {"old.dat", "new.dat"}) {
        const Result result = run({"import-csv", "bad.csv", output});
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "bad.csv: row 2, rToneFreq 159.9: not a tone this radio has\n"
                              "bad.csv: row 3, Frequency 480.0: outside the band 400-470 MHz\n"
                              "bad.csv: row 3, Mode AM: the radio has FM (wide) and NFM (narrow) only\n");
    }
    EXPECT_EQ(r526::readWholeFile("old.dat"), before);
    EXPECT_FALSE(fs::exists("new.dat"));
}

TEST_F(CsvCommandsTest, TheBaseFileKeepsItsOptionsAndBandAndLosesItsOtherChannels) {
    DataImage base = ThreeChannelImage();
    r526::RadioMemory(base).setBand({136, 174});
    r526::RadioMemory(base).setSquelchLevel(7);
    writeImage("base.dat", base);
    writeText("list.csv", "Frequency,Name\n146.52,Calling\n");

    const Result result = run({"import-csv", "list.csv", "out.dat", "--base", "base.dat"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "list.csv: Location does not number the rows 1-16 each once, so they go into channels "
              "1-1 in file order\n"
              "list.csv: columns the radio has no place for are left out: Name\n");
    const DataImage out = readImage("out.dat");
    const r526::RadioMemoryView memory(out);
    EXPECT_EQ(memory.band(), (r526::BandEdges{136, 174}));
    EXPECT_EQ(memory.squelchLevel(), 7);
    EXPECT_EQ(memory.channel(1).receive, 14652000u);
    EXPECT_FALSE(memory.channel(2).present());
    EXPECT_FALSE(memory.channel(7).present());
    EXPECT_EQ(out[0x3D0], 0x01);

    // The same list does not fit the default band of a new image.
    EXPECT_EQ(run({"import-csv", "list.csv", "x.dat"}).err,
              "list.csv: row 2, Frequency 146.52: outside the band 400-470 MHz\n");
    ASSERT_EQ(run({"import-csv", "list.csv", "y.dat", "--band", "136-174"}).code, 0);
    EXPECT_EQ(r526::RadioMemoryView(readImage("y.dat")).band(), (r526::BandEdges{136, 174}));
}

TEST_F(CsvCommandsTest, WrongCallsAndUnreadableFiles) {
    writeText("list.csv", "Frequency\n440.0\n");
    writeText("notes.txt", "just some text\n");
    writeImage("base.dat", NewImage());
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"import-csv", "list.csv", "x.dat", "--base", "base.dat", "--band", "136-174"},
         1,
         "r526-cli import-csv: --band and --base exclude each other"},
        {{"import-csv", "list.csv", "x.dat", "--band", "470-400"}, 1, "r526-cli import-csv: --band must be"},
        {{"import-csv", "list.csv"}, 1, "r526-cli import-csv: missing argument"},
        {{"import-csv", "missing.csv", "x.dat"}, 2, "missing.csv: No such file"},
        {{"import-csv", "list.csv", "x.dat", "--base", "missing.dat"}, 2, "missing.dat: No such file"},
        {{"import-csv", "list.csv", "x.dat", "--base", "list.csv"}, 2, "Incorrect File Type."},
        {{"import-csv", "notes.txt", "x.dat"},
         2,
         "notes.txt: row 1: no Frequency column, so this is not a channel list"},
        {{"export-csv", "list.csv", "x.csv"}, 2, "Incorrect File Type."},
        {{"export-csv", "missing.dat", "x.csv"}, 2, "missing.dat: No such file"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, c.code) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        EXPECT_FALSE(fs::exists("x.dat"));
        EXPECT_FALSE(fs::exists("x.csv"));
    }
}
