#pragma once

#include "core/text/Language.h"

#include "core/app/AppState.h"
#include "core/link/CloneWire.h"
#include "core/link/JobListener.h"
#include "core/link/WriteJob.h"
#include "core/text/Text.h"
#include "gui/link/FleetOutcomeMark.h"
#include "platform/TransferRunner.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QTableWidget;

namespace r526::gui {

// Program > Program Several Radios...: writes the open image into several radios at once, one row
// per port (COM1-COM4 and the devices the user adds), each with a check box, its device, a progress
// bar, the phase and the result. Start writes into every checked radio that is not running;
// Cancel stops them all; a row's own Start writes into that radio alone (the next radio on the same
// cable) while the others run. Each radio gets the safe write of the program's settings and its own
// backup, named with its port. A finished row shows its outcome three ways: the result text, an
// icon of its own shape and its bar filled in the outcome's colour with the outcome's word. A
// failed radio shows why and can be started again from its row. The summary line counts the
// radios written and those that already held the data while the window is open, and the rows
// showing a cancel or a failure. Devices added in the window are kept with the settings and listed
// again next time; one already listed is not added twice, and the window says so. A close question
// asked while radios run goes away by itself once they have all finished. The window opens tall
// enough for eight rows.
// Program > Read Several Radios... is the same window reading: each radio is read into a data file
// named by its port (COM1.dat, ttyUSB5.dat, ...) in the folder the user chooses, with a backup
// each; two rows whose files would have the same name are refused before anything is sent.
class FleetWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FleetWindow(r526::AppState& state, QWidget* parent = nullptr,
                         r526::CloneDirection direction = r526::CloneDirection::Write);
    ~FleetWindow() override;

    // Opens the window of that direction, or brings the open one to the front.
    static FleetWindow* showWindow(r526::AppState& state, QWidget* parent,
                                   r526::CloneDirection direction = r526::CloneDirection::Write);

    static constexpr int RowsShownAtOpening = 8;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Adds a row for a device (a path, or "COM1".."COM4") and keeps it with the settings; a device
    // already listed is not added again, and the window says which row lists it. Returns whether
    // a row was added.
    bool addDevice(const QString& device);
    void startChecked();
    void startRow(int row);
    void cancelAll();
    // Captions in the program's language.
    void applyCaptions();
    // The folder a reading window saves the data files in; asked for at Start when empty.
    void setFolder(const QString& folder);
    QString folder() const;
    // The data file a reading window saves the radio of a row in.
    QString dataFile(int row) const;

    platform::TransferRunner& runner() { return runner_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Row {
        QCheckBox* check = nullptr;
        QLabel* device = nullptr;
        QProgressBar* progress = nullptr;
        QLabel* phase = nullptr;
        QLabel* mark = nullptr; // the outcome's icon beside the result
        QLabel* result = nullptr;
        QPushButton* start = nullptr;
        std::optional<FleetOutcomeMark::Kind> ended; // how the last run ended
    };

    void addRow(const QString& port, const QString& device, bool checked);
    void showOutcome(Row& row);
    void clearOutcome(Row& row);
    void rememberAddedDevices() const;
    void openTallEnoughFor(int rows);
    void dismissCloseQuestion();
    void fitColumns();
    void radioFinished(int row, const r526::JobReport& report);
    // Saves a read radio's data file; the result to show, and whether it was saved.
    QString saveReadRadio(int row, const r526::JobReport& report, bool& saved);
    QString resultText(const r526::JobReport& report) const;
    platform::TransferRunner::Settings currentSettings() const;
    bool reading() const { return direction_ == r526::CloneDirection::Read; }
    // A text of the window, the reading window's own where it has one.
    QString caption(r526::Text writing, r526::Text read) const;
    // Another checked or running row whose data file would have the same name, or -1.
    int sameFileRow(int row) const;
    bool chooseFolder();
    void updateButtons();
    void updateSummary();
    Language language() const { return state_.language; }

    r526::AppState& state_;
    r526::CloneDirection direction_;
    platform::TransferRunner runner_;
    r526::WriteJob::Options writeOptions_; // the safe write of the radios written in this run
    std::vector<Row> rows_;
    QTableWidget* table_ = nullptr;
    QLineEdit* newDevice_ = nullptr;
    QPushButton* addDevice_ = nullptr;
    QPushButton* startAll_ = nullptr;
    QPushButton* cancelAll_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* deviceNote_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* chooseFolder_ = nullptr;
    int read_ = 0; // radios read and saved while the window is open
    int writtenAndVerified_ = 0;
    int writtenNotVerified_ = 0;
    int alreadyHeld_ = 0;
    bool askingToClose_ = false;
};

} // namespace r526::gui
