// Writes through a line that echoes every byte (a loopback cable), against the virtual radio over a
// pseudo-terminal, checked from the radio's timed line log: every reply gets the whole settle wait.
#include "ChannelFixture.h"
#include "CliProcess.h"
#include "LinkTestApp.h"
#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace r526 {
namespace {

// A command from the program and the radio's bytes after it, as the line log shows them.
struct Exchange {
    std::int64_t commandUs = 0;
    QStringList command;
    std::vector<std::pair<std::int64_t, QString>> radioBytes; // each byte with the time it was sent
};

std::vector<Exchange> readExchanges(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    std::vector<Exchange> exchanges;
    for (const QString& line : QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(' ');
        const std::int64_t at = fields.takeFirst().toLongLong();
        if (fields.value(0) == "radio") {
            if (!exchanges.empty())
                for (const QString& byte : fields.mid(1))
                    exchanges.back().radioBytes.push_back({at, byte});
        } else {
            exchanges.push_back({at, fields.mid(2), {}}); // behind the line settings
        }
    }
    return exchanges;
}

// A new radio's image with channel 3 on a frequency of its own, so that every write changes the radio.
DataImage radioImage(int variant) {
    AppState state;
    fillNewImage(state);
    programChannel(state.image, 3, QString("46%1.5000").arg(variant).toStdString());
    return state.image;
}

// Each write is a backup read, the write and a verify read. The settle wait of every exchange must
// run from the radio's first byte after the echo of the command: the next command follows no
// earlier than the 60 ms of settle polls and the 5 ms before a send. A handshake sent again after
// its reply timer ran out follows that timer, not a settle wait, and the end command awaits nothing.
TEST(EchoingLine, EveryReplyGetsTheWholeSettleWait) {
    ensureApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString radioFile = folder.filePath("radio.dat");
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radioImage(1)));
    const QString lineLog = folder.filePath("line.log");
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", radioFile, "--echo", "--line-log", lineLog, "--log-times"}).toStdString(),
              "");
    constexpr int Writes = 3;
    for (int run = 0; run < Writes; ++run) {
        const QString image = folder.filePath(QString("image-%1.dat").arg(run));
        writeFileAtomically(image.toStdString(), buildDataFile(radioImage(run + 2)));
        const CliRun write =
            runCli({"write", "--port", sim.device(), "--backup-dir", folder.filePath("backups"), image},
                   folder.path());
        ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
        ASSERT_TRUE((write.out + write.err).contains("written and verified")) << write.err.toStdString();
    }
    ASSERT_EQ(sim.stop(), 0);

    const std::vector<Exchange> exchanges = readExchanges(lineLog);
    const QStringList handshake{"50", "4F", "52", "47", "52", "41", "4D"};
    int checked = 0;
    for (std::size_t i = 0; i + 1 < exchanges.size(); ++i) {
        const Exchange& e = exchanges[i];
        const Exchange& next = exchanges[i + 1];
        if (e.command == QStringList{"45"} || next.command == handshake)
            continue;
        const auto echoLength = static_cast<std::size_t>(e.command.size());
        ASSERT_GT(e.radioBytes.size(), echoLength)
            << "no reply after the echo of " << e.command.join(' ').toStdString();
        for (std::size_t b = 0; b < echoLength; ++b)
            ASSERT_EQ(e.radioBytes[b].second, e.command[static_cast<qsizetype>(b)]) << "the echo";
        const std::int64_t firstReplyByteUs = e.radioBytes[echoLength].first;
        EXPECT_GE(next.commandUs - firstReplyByteUs, 65'000)
            << "after " << e.command.join(' ').toStdString() << " at " << e.commandUs << " us";
        ++checked;
    }
    // Three sessions of handshake, identification and 47 blocks for every write.
    EXPECT_GE(checked, Writes * 3 * 49);
}

} // namespace
} // namespace r526
