// r526-cli against a settings file that cannot be read: the file is moved aside to BackUp.ini.bad,
// a fresh one with the program's five values is written, and the error stream says so once.
#include "CliProcess.h"
#include "LinkImages.h"
#include "LinkTestApp.h"
#include "VirtualRadioProcess.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace r526 {
namespace {

// The CLI is run twice with the same folder: the first run must move the unreadable file aside,
// write the default values and print the notice exactly once, and the second must find a readable
// file and say nothing about settings.
TEST(UnreadableSettings, AreMovedAsideAndWrittenAfreshOnceByTheCli) {
    ensureApp();
    QTemporaryDir home;
    const QString radioFile = home.filePath("radio.dat");
    writeFileAtomically(radioFile.toStdString(), buildDataFile(patternImage(13, 1)));
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", radioFile}).toStdString(), "");

    const QString settings = QDir(home.path()).filePath("config/R-526/BackUp.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    // Fixed bytes, so the kept .bad copy can be compared byte for byte with what was written.
    const QByteArray garbage("this is no settings file\nnor is this line\n");
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    const QString notice = "r526-cli: The settings file could not be read, so the settings were reset to "
                           "their defaults. The old file was kept as " +
                           settings + ".bad.\n";
    const QString out = home.filePath("out.dat");
    const CliRun first = runCli({"read", "--port", sim.device(), "-o", out}, home.path());
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Counting the full notice, not just finding it, catches a notice printed more than once in
    // one run.
    EXPECT_EQ(first.err.count(notice), 1) << first.err.toStdString();

    QFile kept(settings + ".bad");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    // Gathering the keys into a std::map makes the check ignore key order, while any missing,
    // extra or different value still fails the comparison below.
    std::map<QString, qint64> values;
    QSettings fresh(settings, QSettings::IniFormat);
    EXPECT_EQ(fresh.status(), QSettings::NoError);
    for (const QString& key : fresh.childKeys())
        values[key] = fresh.value(key).toLongLong();
    const std::map<QString, qint64> defaults{
        {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}};
    EXPECT_EQ(values, defaults);

    const CliRun second = runCli({"read", "--port", sim.device(), "-o", out}, home.path());
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    // No mention of settings at all shows that the file written by the first run was read back
    // without trouble.
    EXPECT_FALSE(second.err.contains("settings")) << second.err.toStdString();
}

} // namespace
} // namespace r526
