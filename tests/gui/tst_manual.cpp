// The manual against the program it describes: every menu path it names in bold is a menu and an
// item of the running program, the clone dialog's start button is named by its caption, and an
// out-of-band frequency goes where the manual says.

#include "MainWindowFixture.h"

#include "core/model/FrequencyEntry.h"
#include "gui/app/ProgramWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

QString manualText() {
    QFile manual(QStringLiteral(R526_SOURCE_DIR "/docs/manual.md"));
    if (!manual.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(manual.readAll());
}

QString withoutAccessKey(QString caption) {
    return caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
}

// The caption of the clone dialog's start button after the menu item opened it.
QString startButtonOf(Program& program, const char* item) {
    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        caption = dialog->findChild<QPushButton*>("CmdBegin")->text();
        dialog->reject();
    });
    program.action(item)->trigger();
    return caption;
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void menuPathsExist();
    void cloneDialogButtonsAreNamedAsShown();
    void outOfBandFrequencies_data();
    void outOfBandFrequencies();
};

void TestManual::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(!manualText().isEmpty());
}

void TestManual::menuPathsExist() {
    Program program;
    installProgramWindows(*program.window, program.state);
    const QRegularExpression path(QStringLiteral("\\*\\*([^*\\n]+?) > ([^*\\n]+?)(?: > [^*\\n]+)?\\*\\*"));
    int checked = 0;
    for (const QRegularExpressionMatch& match : path.globalMatch(manualText())) {
        const QString menuTitle = match.captured(1);
        const QString itemText = match.captured(2);
        QMenu* menu = nullptr;
        for (QAction* top : program.window->menuBar()->actions())
            if (top->menu() != nullptr && withoutAccessKey(top->text()) == menuTitle)
                menu = top->menu();
        QVERIFY2(menu != nullptr, qPrintable("no menu " + menuTitle));
        bool found = false;
        for (QAction* entry : menu->actions())
            found = found || withoutAccessKey(entry->text()) == itemText;
        QVERIFY2(found, qPrintable("no item " + itemText + " in " + menuTitle));
        ++checked;
    }
    QVERIFY(checked >= 10);
}

void TestManual::cloneDialogButtonsAreNamedAsShown() {
    Program program;
    installProgramWindows(*program.window, program.state);
    const QString manual = manualText();
    for (const char* item : {"MnuProgramRead", "MnuProgramWrite"}) {
        const QString caption = withoutAccessKey(startButtonOf(program, item));
        QVERIFY2(!caption.isEmpty(), item);
        QVERIFY2(manual.contains(QStringLiteral("**%1** button").arg(caption)), qPrintable(caption));
    }
    QVERIFY(!manual.contains(QStringLiteral("**Begin**")));
}

// Below the band the lower edge, above it one 5 kHz step below the upper edge.
void TestManual::outOfBandFrequencies_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("below") << "390";
    QTest::newRow("above") << "480";
}

void TestManual::outOfBandFrequencies() {
    QFETCH(QString, typed);
    const r526::FrequencyEntry entry = r526::checkTypedFrequency(typed.toStdString(), {400, 470});
    QVERIFY(entry.outOfRange);
    const QString kept = QString::fromStdString(entry.text);
    QVERIFY2(manualText().contains(QStringLiteral("`%1` in 400-470 MHz").arg(kept)), qPrintable(kept));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
