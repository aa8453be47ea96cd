// Makes the screenshots of the manual: builds the real program (main window with every window
// installed), opens each window the way its menu command does, grabs it into
// OUTPUT/<name>-en.png and OUTPUT/<name>-zh.png and closes it again.
//
// Usage: r526-screenshots OUTPUT_FOLDER SAMPLE.dat
// A new window is one more line in the table in main().

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/MemoryLayout.h"
#include "core/model/RadioMemory.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ProgramWindows.h"
#include "gui/compare/ComparisonWindow.h"
#include "gui/editors/BandDialog.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/MemoryMapWindow.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/FileCommands.h"
#include "gui/link/FleetWindow.h"
#include "gui/print/PrintPreviewWindow.h"
#include "platform/BackupFolder.h"
#include "platform/FleetDeviceStore.h"
#include "platform/QtSettingsBackend.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace r526::gui;
using r526::platform::QtSettingsBackend;

namespace {

// One screenshot: how the window is opened, and which widget is the window once it is open
// (none: the modal dialog the command opened).
struct Shot {
    const char* name;
    std::function<void(MainWindow&)> open;
    std::function<QWidget*(MainWindow&)> window;
};

QAction* action(MainWindow& main, const char* name) {
    return main.findChild<QAction*>(name);
}

std::function<void(MainWindow&)> trigger(const char* name) {
    return [name](MainWindow& main) { action(main, name)->trigger(); };
}

QWidget* mainWindowItself(MainWindow& main) {
    return &main;
}

std::function<QWidget*(MainWindow&)> childFrameOf(MainWindow::ListedWindow child) {
    return [child](MainWindow& main) -> QWidget* {
        QWidget* form = main.childWidget(child);
        return form != nullptr ? form->parentWidget() : nullptr;
    };
}

template <typename T> QWidget* TopLevel(MainWindow&) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(widget); window != nullptr && window->isVisible())
            return window;
    return nullptr;
}

bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    if (window == nullptr || !window->grab().save(path)) {
        std::fprintf(stderr, "r526-screenshots: could not grab %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Opens the window, grabs it and closes it. A modal dialog is grabbed from inside its own event
// loop and then rejected, so the command that opened it returns.
bool take(MainWindow& main, const Shot& shot, const QString& path) {
    bool saved = false;
    if (!shot.window) {
        QTimer::singleShot(300, &main, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            saved = save(modal, path);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else if (modal != nullptr)
                modal->close();
        });
        shot.open(main);
        return saved;
    }
    shot.open(main);
    QWidget* window = shot.window(main);
    saved = save(window, path);
    if (window != &main && window != nullptr)
        window->close();
    return saved;
}

// A few backups for the backups window: the sample read three times and a radio of another band,
// from the ports they were read through.
void fillBackupFolder(const r526::DataImage& sample) {
    const auto at = [](int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return r526::BackupStore::Clock::from_time_t(std::mktime(&local));
    };
    const std::string folder = r526::platform::BackupFolder::defaultPath().toStdString();
    r526::BackupStore first(folder, {}, "COM1");
    r526::BackupStore second(folder, {}, "COM2");
    r526::AppState other;
    other.bandLowMHz = 136;
    other.bandHighMHz = 174;
    r526::fillNewImage(other);
    second.save(other.image, at(2, 10, 41));
    first.save(sample, at(9, 18, 5));
    first.save(sample, at(12, 14, 3));
    second.save(sample, at(12, 14, 7));
}

// The several-radios window after a radio whose device is missing was started: it fails at once,
// without anything sent anywhere. The device is not kept for the windows opened after it.
void startUnpluggedRadio(MainWindow& main) {
    // The window of the shot before goes first, so that the menu opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    action(main, "MnuProgramFleet")->trigger();
    auto* fleet = qobject_cast<FleetWindow*>(TopLevel<FleetWindow>(main));
    if (fleet == nullptr)
        return;
    fleet->addDevice(QStringLiteral("/dev/ttyUSB-unplugged"));
    r526::platform::FleetDeviceStore::save({});
    fleet->startRow(fleet->rowCount() - 1);
    const QDeadlineTimer deadline(5000);
    while (fleet->runner().anyRunning() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("R-526");
    if (argc != 3) {
        std::fprintf(stderr, "usage: r526-screenshots OUTPUT_FOLDER SAMPLE.dat\n");
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QString sample = QString::fromLocal8Bit(argv[2]);
    // The user's own settings are neither read nor changed.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Nor are the user's radio backups: the backups window shows a few made here.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());

    r526::AppState state;
    QtSettingsBackend settings;
    MainWindow main(state, settings);
    installProgramWindows(main, state);
    main.resize(1000, 700);
    main.show();
    if (!main.fileCommands().openGivenFile(sample))
        return 1;
    fillBackupFolder(state.image);

    // A shared channel list over two bands, for the import chooser.
    const QString clubList = QDir(config.path()).filePath("club-channels.csv");
    {
        QFile file(clubList);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                   "Mode,TStep,Skip,Power,Comment\r\n"
                   "0,Call 2m,146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,5.0W,\r\n"
                   "1,W1ABC Rpt,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,FM,5.00,,5.0W,Hilltop\r\n"
                   "2,Marine 16,156.800000,,0.000000,,88.5,88.5,023,NN,FM,25.00,,25W,\r\n"
                   "3,Air Guard,121.500000,,0.000000,,88.5,88.5,023,NN,AM,25.00,,5.0W,\r\n"
                   "4,Call 70cm,446.000000,,0.000000,,88.5,88.5,023,NN,FM,25.00,,5.0W,\r\n"
                   "5,70cm Simplex,446.500000,,0.000000,,88.5,88.5,023,NN,FM,25.00,,5.0W,\r\n"
                   "6,K3DEF Rpt,442.100000,+,5.000000,Tone,131.8,88.5,023,NN,FM,25.00,,5.0W,\r\n"
                   "7,UHF DCS Rpt,443.450000,+,5.000000,DTCS,88.5,88.5,023,NN,FM,25.00,,5.0W,\r\n"
                   "8,Odd Tone,445.250000,,0.000000,Tone,110.0,88.5,023,NN,FM,25.00,,5.0W,\r\n"
                   "9,GMRS 1,462.562500,,0.000000,,88.5,88.5,023,NN,NFM,12.50,,2.0W,\r\n"
                   "10,GMRS 15R,462.550000,+,5.000000,TSQL,88.5,141.3,023,NN,FM,12.50,,5.0W,\r\n"
                   "11,FRS 8,467.562500,,0.000000,,88.5,88.5,023,NN,NFM,12.50,,0.5W,\r\n"
                   "12,PMR 1,446.006250,,0.000000,,88.5,88.5,023,NN,NFM,6.25,,0.5W,\r\n"
                   "13,PMR 8,446.093750,,0.000000,,88.5,88.5,023,NN,NFM,6.25,,0.5W,\r\n"
                   "14,33cm Link,927.000000,-,25.000000,,88.5,88.5,023,NN,FM,25.00,,1.0W,\r\n"
                   "15,Business,451.800000,,0.000000,Tone,103.5,88.5,023,NN,NFM,12.50,,4.0W,\r\n"
                   "16,MURS 2,151.820000,,0.000000,,88.5,88.5,023,NN,NFM,5.00,,2.0W,\r\n");
    }
    // The sample as another radio holds it, for the comparison: one channel on another frequency,
    // one channel more and another squelch level.
    const QString otherRadio = QDir(config.path()).filePath("club-radio.dat");
    {
        r526::DataImage other = state.image;
        r526::RadioMemory memory(other);
        memory.setTransmitFrequency(3, 46757500);
        memory.setReceiveFrequency(6, 46256250);
        memory.setTransmitFrequency(6, 46256250);
        other[r526::layout::SquelchAddress] = 5;
        r526::writeFileAtomically(otherRadio.toStdString(), r526::buildDataFile(other));
    }
    const auto compare = [&otherRadio, &sample](MainWindow& window) {
        window.fileCommands().openPath(sample);
        action(window, "MnuProgramCompare")->trigger();
        if (auto* comparison = window.findChild<ComparisonWindow*>())
            comparison->compareWithFile(otherRadio);
    };
    // The sample's first three channels copied and pasted onto channel 8 of the sample itself.
    const auto pasteRows = [&sample](MainWindow& window) {
        window.fileCommands().openPath(sample);
        ChannelEditor& editor = window.channelEditor();
        editor.selectChannels({1, 3});
        editor.copyChannels();
        editor.selectChannels({8, 8});
        editor.pasteChannels();
    };

    const std::vector<Shot> shots = {
        {"main-window", [](MainWindow&) {}, mainWindowItself},
        {"channel-editor", [](MainWindow&) {}, childFrameOf(MainWindow::ChannelEditorEntry)},
        {"optional-features", trigger("MnuEditOptionalFeatures"),
         childFrameOf(MainWindow::OptionalFeaturesEntry)},
        {"communication-port", trigger("MnuSetupCommunicationPort"), childFrameOf(MainWindow::PortEntry)},
        {"model-information", trigger("MnuModelInformation"), {}},
        {"band-dialog", [&state](MainWindow& window) { BandDialog(state, &window).exec(); }, {}},
        {"oscillator", trigger("MnuSetupOSC"), {}},
        {"memory-map", [](MainWindow& window) { emit window.channelEditor().memoryMapRequested(); },
         TopLevel<MemoryMapWindow>},
        {"clone-dialog", trigger("MnuProgramRead"), {}},
        {"several-radios", trigger("MnuProgramFleet"), TopLevel<FleetWindow>},
        {"several-radios-failed", startUnpluggedRadio, TopLevel<FleetWindow>},
        {"radio-backups", trigger("MnuProgramBackups"), {}},
        {"print-preview", trigger("MnuFilePreview"), TopLevel<PrintPreviewWindow>},
        {"language", trigger("MnuSetupLanguageFileSetup"), {}},
        {"about", trigger("MnuHelpAbout"), TopLevel<AboutDialog>},
        {"channel-list-import-chooser",
         [&clubList](MainWindow& window) { window.channelLists().importFrom(clubList); },
         {}},
        {"channel-editor-pasted-rows", pasteRows, childFrameOf(MainWindow::ChannelEditorEntry)},
        {"comparison", compare, TopLevel<ComparisonWindow>},
    };

    bool complete = true;
    for (const r526::Language language : {r526::Language::English, r526::Language::Chinese}) {
        state.language = language;
        // Each language starts from the sample unchanged, so Program > Read opens the clone dialog
        // without offering to save the rows the last shot pasted.
        main.fileCommands().openPath(sample);
        main.refreshViews();
        for (const Shot& shot : shots)
            complete = take(main, shot,
                            output.filePath(
                                QString("%1-%2.png")
                                    .arg(shot.name, language == r526::Language::Chinese ? "zh" : "en"))) &&
                       complete;
    }
    // The image is the sample's again: nothing to save on the way out.
    main.fileCommands().openPath(sample);
    main.close();
    return complete ? 0 : 1;
}
