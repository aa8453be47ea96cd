// The radio backups window over a real backup folder: the list newest first with date, band,
// channels in use, size and port, in both languages, sorted by any column; Open and Write to Radio
// hand the chosen backup on; Delete (button or key) asks first, and the choice keeps its place. From the main
// window: the menu items, the two settings kept in the settings store, a backup opened as a data file and one
// written back to the virtual radio.

#include "MainWindowFixture.h"
#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "gui/app/MessageBox.h"
#include "gui/link/BackupsWindow.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/RadioLinkWiring.h"
#include "platform/BackupFolder.h"
#include "platform/PortNames.h"
#include "platform/QtTransferJob.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace r526::gui;
using namespace r526::platform;

namespace {

using namespace std::chrono_literals;

// A local time as the clock of BackupStore::save sees it.
r526::BackupStore::Clock::time_point at(int hour, int minute) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 12;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return r526::BackupStore::Clock::from_time_t(std::mktime(&local));
}

// Runs `act` on each modal window of type T as it comes up, while `command` runs its event loops.
template <typename T>
int whileModal(const std::function<void()>& command, const std::function<void(T&)>& act) {
    int seen = 0;
    QTimer poll;
    QObject* last = nullptr;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr || window == last)
            return;
        last = window;
        ++seen;
        // Acting from a timer of its own leaves this one free to see the windows `act` opens.
        QTimer::singleShot(0, window, [window, &act] { act(*window); });
    });
    poll.start(20);
    command();
    return seen;
}

} // namespace

class TestBackupsWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void listsNewestFirst_data();
    void listsNewestFirst();
    void emptyFolder_data();
    void emptyFolder();
    void openHandsThePathOn();
    void writeHandsTheImageOn();
    void unreadableBackupIsNotWritten();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void sortsByAnyColumn_data();
    void sortsByAnyColumn();
    void deleteKeyKeepsThePlace();
    void refreshesWhenShown();
    void menuItemsAndSettings_data();
    void menuItemsAndSettings();
    void openFromTheProgramMenu();
    void writeBackToTheRadio();
    void writeFollowsTheSettings();

  private:
    QTreeWidget* list(BackupsWindow& window) { return window.findChild<QTreeWidget*>("lstBackups"); }
    QPushButton* button(BackupsWindow& window, const char* name) {
        return window.findChild<QPushButton*>(name);
    }
    // Two backups: a new image in 136-174 MHz (older) and the demo radio in 400-470 MHz (newer).
    void saveTwoBackups();
    // Three backups of three ports: the demo radio from COM10 at 14:03, a new 136-174 MHz image
    // from COM2 at 09:15 and a new 400-470 MHz image at 12:00 from a port no name records.
    void saveThreePortBackups();
    // The list's dates from top to bottom.
    static QStringList shownDates(BackupsWindow& window);

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
    r526::DataImage demo_;
};

void TestBackupsWindow::initTestCase() {
    useTemporaryConfigFolder();
}

void TestBackupsWindow::init() {
    MessageBox::reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    resetDialogAnswers();
    storeRawSettings({});
    qputenv("XDG_DATA_HOME", dir_->filePath("data").toLocal8Bit());
    folder_ = BackupFolder::defaultPath();
    demo_ = r526::parseDataFile(r526::readWholeFile(R526_SOURCE_DIR "/scripts/demo-radio.dat"));
}

void TestBackupsWindow::saveTwoBackups() {
    r526::BackupStore store(folder_.toStdString());
    r526::AppState state;
    state.bandLowMHz = 136;
    state.bandHighMHz = 174;
    r526::fillNewImage(state);
    store.save(state.image, at(9, 15));
    store.save(demo_, at(14, 3));
}

void TestBackupsWindow::saveThreePortBackups() {
    r526::BackupStore(folder_.toStdString(), {}, "COM10").save(demo_, at(14, 3));
    r526::AppState low;
    low.bandLowMHz = 136;
    low.bandHighMHz = 174;
    r526::fillNewImage(low);
    r526::BackupStore(folder_.toStdString(), {}, "COM2").save(low.image, at(9, 15));
    r526::AppState high;
    r526::fillNewImage(high);
    r526::BackupStore(folder_.toStdString()).save(high.image, at(12, 0));
}

QStringList TestBackupsWindow::shownDates(BackupsWindow& window) {
    QStringList dates;
    QTreeWidget* rows = window.findChild<QTreeWidget*>("lstBackups");
    for (int row = 0; row < rows->topLevelItemCount(); ++row)
        dates << rows->topLevelItem(row)->text(0).mid(11, 5);
    return dates;
}

void TestBackupsWindow::listsNewestFirst_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("English") << false << "Radio Backups"
                             << QStringList{"Date", "Band", "Channels in use", "File size", "Port or device"}
                             << "bytes" << QStringList{"&Open", "&Write to Radio", "&Delete", "C&lose"};
    QTest::newRow("Chinese") << true << QString::fromUtf8("对讲机备份")
                             << QStringList{QString::fromUtf8("日期"), QString::fromUtf8("频段"),
                                            QString::fromUtf8("已用信道"), QString::fromUtf8("文件大小"),
                                            QString::fromUtf8("端口或设备")}
                             << QString::fromUtf8("字节")
                             << QStringList{QString::fromUtf8("打开(&O)"),
                                            QString::fromUtf8("写入对讲机(&W)"),
                                            QString::fromUtf8("删除(&D)"), QString::fromUtf8("关闭(&L)")};
}

void TestBackupsWindow::listsNewestFirst() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, headers);
    QFETCH(QString, size);
    QFETCH(QStringList, buttons);
    saveTwoBackups();
    BackupsWindow window(folder_, (chinese ? r526::Language::Chinese : r526::Language::English), nullptr,
                         nullptr);
    window.show();

    QTEST(window.windowTitle(), "title");
    QTreeWidget* rows = list(window);
    QCOMPARE(rows->columnCount(), 5);
    for (int column = 0; column < 5; ++column)
        QCOMPARE(rows->headerItem()->text(column), headers[column]);
    QCOMPARE(rows->topLevelItemCount(), 2);
    const struct {
        const char* date;
        const char* band;
        int channels;
    } expected[] = {{"2026-12-12 14:03:00", "400 - 470 MHz", 5}, {"2026-12-12 09:15:00", "136 - 174 MHz", 0}};
    for (int row = 0; row < 2; ++row) {
        QTreeWidgetItem* item = rows->topLevelItem(row);
        QCOMPARE(item->text(0), QString(expected[row].date));
        QCOMPARE(item->text(1), QString(expected[row].band));
        QCOMPARE(item->text(2), QString::number(expected[row].channels));
        const auto bytes = QFileInfo(QString::fromStdString(window.backups()[row].path.string())).size();
        QCOMPARE(item->text(3), QString("%1 %2").arg(bytes).arg(size));
        QCOMPARE(item->text(4), QString::fromUtf8("—")); // saved without a port in the name
    }
    QVERIFY(window.selectedPath().endsWith("2026-12-12_14-03-00_400-470MHz.dat"));
    const char* names[] = {"cmdBackupOpen", "cmdBackupWrite", "cmdBackupDelete", "cmdBackupClose"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(button(window, names[i])->text(), buttons[i]);
        QVERIFY(button(window, names[i])->isEnabled());
    }
    QVERIFY(window.findChild<QLabel*>("lblBackupFolder")->text().contains(folder_));
}

void TestBackupsWindow::emptyFolder_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("note");
    QTest::newRow("English") << false << "No backups yet";
    QTest::newRow("Chinese") << true << QString::fromUtf8("还没有备份");
}

// A folder that does not exist yet is an empty list with a note; nothing can be chosen.
void TestBackupsWindow::emptyFolder() {
    QFETCH(bool, chinese);
    QFETCH(QString, note);
    BackupsWindow window(folder_, (chinese ? r526::Language::Chinese : r526::Language::English), nullptr,
                         nullptr);
    window.show();
    QVERIFY(window.backups().empty());
    QCOMPARE(list(window)->topLevelItemCount(), 1);
    QVERIFY(list(window)->topLevelItem(0)->text(0).startsWith(note));
    QCOMPARE(window.selectedPath(), QString());
    for (const char* name : {"cmdBackupOpen", "cmdBackupWrite", "cmdBackupDelete"})
        QVERIFY(!button(window, name)->isEnabled());
    QVERIFY(button(window, "cmdBackupClose")->isEnabled());
}

// Open hands the chosen file on; the window closes once the file is open and stays otherwise.
void TestBackupsWindow::openHandsThePathOn() {
    saveTwoBackups();
    QStringList opened;
    bool accept = false;
    BackupsWindow window(
        folder_, r526::Language::English,
        [&](const QString& path) {
            opened.append(path);
            return accept;
        },
        nullptr);
    window.show();
    window.select(1);
    QTest::mouseClick(button(window, "cmdBackupOpen"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].endsWith("2026-12-12_09-15-00_136-174MHz.dat"));
    QVERIFY(window.isVisible());

    accept = true;
    window.select(0);
    QTest::mouseClick(button(window, "cmdBackupOpen"), Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened[1].endsWith("2026-12-12_14-03-00_400-470MHz.dat"));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestBackupsWindow::writeHandsTheImageOn() {
    saveTwoBackups();
    std::vector<r526::DataImage> written;
    BackupsWindow window(folder_, r526::Language::English, nullptr, [&](const r526::DataImage& image) {
        written.push_back(image);
        // A write saves a backup of its own: the window shows it afterwards.
        r526::BackupStore(folder_.toStdString()).save(image, at(15, 0));
    });
    window.show();
    QTest::mouseClick(button(window, "cmdBackupWrite"), Qt::LeftButton);
    QCOMPARE(written.size(), std::size_t{1});
    QVERIFY(written[0] == demo_);
    QVERIFY(window.isVisible());
    QCOMPARE(list(window)->topLevelItemCount(), 3);
    QCOMPARE(list(window)->topLevelItem(0)->text(0), QString("2026-12-12 15:00:00"));
}

// A backup that is no data file is named with the reason, and nothing is written.
void TestBackupsWindow::unreadableBackupIsNotWritten() {
    saveTwoBackups();
    int writes = 0;
    BackupsWindow window(folder_, r526::Language::English, nullptr,
                         [&](const r526::DataImage&) { ++writes; });
    window.show();
    {
        QFile damaged(window.selectedPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a data file");
    }
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(window, "cmdBackupWrite"), Qt::LeftButton);
    QCOMPARE(writes, 0);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY(MessageBox::lastText().contains(window.selectedPath()));
    QVERIFY(MessageBox::lastText().contains("Incorrect File Type."));
}

void TestBackupsWindow::deleteAsksFirst_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("question");
    QTest::newRow("English") << false << "Delete the backup %1? It cannot be restored afterwards.";
    QTest::newRow("Chinese") << true << QString::fromUtf8("删除备份 %1？删除后无法恢复。");
}

// No keeps the file; Yes removes it and the list follows.
void TestBackupsWindow::deleteAsksFirst() {
    QFETCH(bool, chinese);
    QFETCH(QString, question);
    saveTwoBackups();
    BackupsWindow window(folder_, (chinese ? r526::Language::Chinese : r526::Language::English), nullptr,
                         nullptr);
    window.show();
    const QString path = window.selectedPath();
    const QString name = QFileInfo(path).fileName();

    MessageBox::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(button(window, "cmdBackupDelete"), Qt::LeftButton);
    QCOMPARE(MessageBox::lastText(), question.arg(name));
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
    QVERIFY(QFile::exists(path));
    QCOMPARE(list(window)->topLevelItemCount(), 2);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(button(window, "cmdBackupDelete"), Qt::LeftButton);
    QCOMPARE(MessageBox::shownCount(), 2);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(list(window)->topLevelItemCount(), 1);
    QVERIFY(window.selectedPath().endsWith("_136-174MHz.dat"));
}

// A click on a heading sorts by that column (a second click turns the order round); the port in
// natural order, numbers as numbers, rows equal in the column in the order of their dates.
void TestBackupsWindow::sortsByAnyColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("dates"); // top to bottom after one click, then after a second
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("date") << 0 << QStringList{"09:15", "12:00", "14:03"} << QStringList{"COM2", "—", "COM10"};
    QTest::newRow("band") << 1 << QStringList{"09:15", "12:00", "14:03"} << QStringList{"COM2", "—", "COM10"};
    QTest::newRow("channels") << 2 << QStringList{"09:15", "12:00", "14:03"}
                              << QStringList{"COM2", "—", "COM10"};
    QTest::newRow("port") << 4 << QStringList{"12:00", "09:15", "14:03"} << QStringList{"—", "COM2", "COM10"};
}

void TestBackupsWindow::sortsByAnyColumn() {
    QFETCH(int, column);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, ports);
    saveThreePortBackups();
    BackupsWindow window(folder_, r526::Language::English, nullptr, nullptr);
    window.show();
    QCOMPARE(shownDates(window), (QStringList{"14:03", "12:00", "09:15"}));
    QTreeWidget* rows = list(window);
    QHeaderView* header = rows->header();
    const auto clickHeading = [&] {
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    };
    // The date column is sorted newest first already: its first click turns that round.
    clickHeading();
    QCOMPARE(shownDates(window), dates);
    QStringList shownPorts;
    for (int row = 0; row < rows->topLevelItemCount(); ++row)
        shownPorts << rows->topLevelItem(row)->text(4);
    QCOMPARE(shownPorts, ports);
    clickHeading();
    std::reverse(dates.begin(), dates.end());
    QCOMPARE(shownDates(window), dates);
    // Every row still stands for its own file.
    window.select(0);
    QVERIFY(window.selectedPath().contains(QString(dates[0]).replace(':', '-')));
}

// The Delete key asks as the button does; after a delete the backup that took the deleted one's
// place in the list is chosen, and the last one when the last was deleted.
void TestBackupsWindow::deleteKeyKeepsThePlace() {
    saveThreePortBackups();
    BackupsWindow window(folder_, r526::Language::English, nullptr, nullptr);
    window.show();
    window.activateWindow();
    QTreeWidget* rows = list(window);
    rows->setFocus();
    window.select(1);
    const QString middle = window.selectedPath();
    QVERIFY(middle.contains("12-00-00"));

    MessageBox::setNextAnswer(QMessageBox::No);
    QTest::keyClick(rows, Qt::Key_Delete);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(
        MessageBox::lastText(),
        QString("Delete the backup %1? It cannot be restored afterwards.").arg(QFileInfo(middle).fileName()));
    QVERIFY(QFile::exists(middle));
    QCOMPARE(window.selectedPath(), middle);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(rows, Qt::Key_Delete);
    QVERIFY(!QFile::exists(middle));
    QCOMPARE(shownDates(window), (QStringList{"14:03", "09:15"}));
    QCOMPARE(rows->indexOfTopLevelItem(rows->currentItem()), 1);
    QVERIFY(window.selectedPath().contains("09-15-00"));

    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(rows, Qt::Key_Delete);
    QCOMPARE(shownDates(window), QStringList{"14:03"});
    QVERIFY(window.selectedPath().contains("14-03-00"));
}

// Backups made while the window was hidden appear when it is shown again.
void TestBackupsWindow::refreshesWhenShown() {
    BackupsWindow window(folder_, r526::Language::English, nullptr, nullptr);
    window.show();
    QVERIFY(window.backups().empty());
    window.hide();
    saveTwoBackups();
    window.show();
    QCOMPARE(window.backups().size(), std::size_t{2});
    QCOMPARE(list(window)->topLevelItemCount(), 2);
}

void TestBackupsWindow::menuItemsAndSettings_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("captions"); // backups, backup before write, verify after write
    QTest::newRow("English") << false
                             << QStringList{"Radio &Backups", "&Backup Before Write", "&Verify After Write"};
    QTest::newRow("Chinese") << true
                             << QStringList{QString::fromUtf8("对讲机备份(&B)"),
                                            QString::fromUtf8("写入前备份(&B)"),
                                            QString::fromUtf8("写入后校验(&V)")};
}

// The items sit in the Program and Setup menus, follow the language, start checked, and a switch
// is kept in the settings store beside the program's five values, which stay as they are.
void TestBackupsWindow::menuItemsAndSettings() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, captions);
    const std::map<QString, qint64> legacy = {
        {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 2}, {"Language", 0}};
    storeRawSettings(legacy);
    {
        Program program;
        installRadioLink(*program.window, program.state);
        QAction* backups = program.action("MnuProgramBackups");
        QAction* backupFirst = program.action("MnuSetupBackupBeforeWrite");
        QAction* verify = program.action("MnuSetupVerifyAfterWrite");
        QVERIFY(program.menu("MnuProgram")->actions().contains(backups));
        QVERIFY(program.menu("MnuSetup")->actions().contains(backupFirst));
        QVERIFY(program.menu("MnuSetup")->actions().contains(verify));
        QVERIFY(backupFirst->isCheckable() && backupFirst->isChecked());
        QVERIFY(verify->isCheckable() && verify->isChecked());

        program.state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
        program.window->refreshViews();
        QCOMPARE(backups->text(), captions[0]);
        QCOMPARE(backupFirst->text(), captions[1]);
        QCOMPARE(verify->text(), captions[2]);

        verify->trigger();
        QVERIFY(!verify->isChecked());
        std::map<QString, qint64> stored = readRawSettings();
        QCOMPARE(stored.at("VerifyAfterWrite"), qint64(0));
        QCOMPARE(stored.at("BackupBeforeWrite"), qint64(1));
        backupFirst->trigger();
        QCOMPARE(readRawSettings().at("BackupBeforeWrite"), qint64(0));
        backupFirst->trigger();
        QCOMPARE(readRawSettings().at("BackupBeforeWrite"), qint64(1));
        for (const auto& [name, value] : legacy)
            QCOMPARE(readRawSettings().at(name), value);
    }
    // The next start shows what was chosen.
    Program again;
    installRadioLink(*again.window, again.state);
    QVERIFY(again.action("MnuSetupBackupBeforeWrite")->isChecked());
    QVERIFY(!again.action("MnuSetupVerifyAfterWrite")->isChecked());
}

// Program > Radio Backups lists the backups; Open loads the chosen one as File > Open would,
// after offering to save the modified image, and closes the window.
void TestBackupsWindow::openFromTheProgramMenu() {
    saveTwoBackups();
    Program program;
    installRadioLink(*program.window, program.state);
    program.state.image[0x10] ^= 0x01;
    QString opened;
    MessageBox::setNextAnswer(QMessageBox::No); // do not save the modified image
    const int windows = whileModal<BackupsWindow>(
        [&] { program.action("MnuProgramBackups")->trigger(); },
        [&](BackupsWindow& window) {
            QCOMPARE(window.backups().size(), std::size_t{2});
            opened = window.selectedPath();
            QTest::mouseClick(window.findChild<QPushButton*>("cmdBackupOpen"), Qt::LeftButton);
        });
    QCOMPARE(windows, 1);
    QCOMPARE(MessageBox::lastText(), QString("File has been modified, save it now?"));
    QVERIFY(program.state.image == demo_);
    QCOMPARE(QString::fromStdString(program.state.fileName), opened);
    QVERIFY(program.window->windowTitle().contains(QFileInfo(opened).fileName()));
    QVERIFY(program.window->findChildren<BackupsWindow*>().isEmpty());
}

// Write to Radio runs the chosen backup through the clone dialog's safe write, leaving the
// program's own image alone; the write's backup of the radio then shows in the list.
void TestBackupsWindow::writeBackToTheRadio() {
    saveTwoBackups();
    const QString radioFile = dir_->filePath("radio.dat");
    r526::AppState blank;
    r526::fillNewImage(blank);
    r526::writeFileAtomically(radioFile.toStdString(), r526::buildDataFile(blank.image));
    VirtualRadioProcess radio;
    QCOMPARE(radio.start({"--file", radioFile}), QString());
    PortNames::setDevice(1, radio.device());

    Program program;
    installRadioLink(*program.window, program.state);
    const r526::DataImage own = program.state.image;
    std::size_t listed = 0;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    whileModal<QDialog>([&] { program.action("MnuProgramBackups")->trigger(); },
                        [&](QDialog& shown) {
                            if (auto* window = qobject_cast<BackupsWindow*>(&shown)) {
                                if (window->backups().size() == 3) {
                                    listed = 3;
                                    window->reject();
                                    return;
                                }
                                QTest::mouseClick(window->findChild<QPushButton*>("cmdBackupWrite"),
                                                  Qt::LeftButton);
                            } else if (auto* clone = qobject_cast<CloneDialog*>(&shown)) {
                                QTest::mouseClick(clone->findChild<QPushButton*>("CmdBegin"), Qt::LeftButton);
                            }
                        });
    QVERIFY2(MessageBox::lastText().startsWith("Written and verified.\nBackup saved to " + folder_ + "/"),
             qPrintable(MessageBox::lastText()));
    QCOMPARE(listed, std::size_t{3});
    QVERIFY(program.state.image == own);
    const r526::DataImage held = r526::parseDataFile(r526::readWholeFile(radioFile.toStdString()));
    for (int address : {0x10, 0x20, 0x3B0})
        QCOMPARE(held[address], demo_[address]);
}

// With both switches off in the Setup menu, Program > Write is the plain write: no backup read, no
// verify read, and the plain write's message.
void TestBackupsWindow::writeFollowsTheSettings() {
    const QString radioFile = dir_->filePath("radio.dat");
    r526::writeFileAtomically(radioFile.toStdString(), r526::buildDataFile(demo_));
    VirtualRadioProcess radio;
    QCOMPARE(radio.start({"--file", radioFile}), QString());
    PortNames::setDevice(1, radio.device());

    Program program;
    installRadioLink(*program.window, program.state);
    program.action("MnuSetupBackupBeforeWrite")->trigger();
    program.action("MnuSetupVerifyAfterWrite")->trigger();
    std::vector<r526::JobPhase> sessions;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    whileModal<CloneDialog>([&] { program.action("MnuProgramWrite")->trigger(); },
                            [&](CloneDialog& dialog) {
                                QTest::mouseClick(dialog.findChild<QPushButton*>("CmdBegin"), Qt::LeftButton);
                                sessions = dialog.job()->job().sessions();
                            });
    QCOMPARE(MessageBox::lastText(), QString("Writing completed!"));
    QCOMPARE(sessions, std::vector<r526::JobPhase>{r526::JobPhase::Write});
    QVERIFY(r526::BackupStore(folder_.toStdString()).list().empty());
}

QTEST_MAIN(TestBackupsWindow)
#include "tst_backupswindow.moc"
