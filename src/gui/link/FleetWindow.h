#pragma once

#include "core/app/AppState.h"
#include "core/app/FleetTexts.h"
#include "core/link/CloneWire.h"
#include "core/link/JobListener.h"
#include "core/link/WriteJob.h"
#include "platform/TransferRunner.h"

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QCloseEvent;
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
// backup, named with its port. A failed radio shows why and can be started again from its row. The
// summary line counts the radios written and verified while the window is open, and the rows
// showing a failure.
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

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Adds a row for a device (a path, or "COM1".."COM4"); a device already listed is not added again.
    void addDevice(const QString& device);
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
    void showEvent(QShowEvent* event) override;

  private:
    struct Row {
        QCheckBox* check = nullptr;
        QLabel* device = nullptr;
        QProgressBar* progress = nullptr;
        QLabel* phase = nullptr;
        QLabel* result = nullptr;
        QPushButton* start = nullptr;
        bool failed = false; // the last run failed
    };

    void addRow(const QString& port, const QString& device, bool checked);
    void fitColumns();
    void radioFinished(int row, const r526::JobReport& report);
    // Saves a read radio's data file; the result to show, and whether it was saved.
    QString saveReadRadio(int row, const r526::JobReport& report, bool& saved);
    QString resultText(const r526::JobReport& report) const;
    platform::TransferRunner::Settings currentSettings() const;
    bool reading() const { return direction_ == r526::CloneDirection::Read; }
    // A text of the window, the reading window's own where it has one.
    QString caption(r526::FleetTextId writing, r526::FleetTextId read) const;
    // Another checked or running row whose data file would have the same name, or -1.
    int sameFileRow(int row) const;
    bool chooseFolder();
    void updateButtons();
    void updateSummary();
    bool chinese() const { return state_.chinese; }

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
    QLabel* summary_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* chooseFolder_ = nullptr;
    int written_ = 0; // radios written (or read and saved) while the window is open
};

} // namespace r526::gui
