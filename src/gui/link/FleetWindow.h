#pragma once

#include "core/text/Language.h"

#include "core/app/AppState.h"
#include "core/link/WriteJobListener.h"
#include "platform/FleetRunner.h"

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
class FleetWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FleetWindow(r526::AppState& state, QWidget* parent = nullptr);
    ~FleetWindow() override;

    // Opens the window, or brings the open one to the front.
    static FleetWindow* showWindow(r526::AppState& state, QWidget* parent);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Adds a row for a device (a path, or "COM1".."COM4"); a device already listed is not added again.
    void addDevice(const QString& device);
    void startChecked();
    void startRow(int row);
    void cancelAll();
    // Captions in the program's language.
    void applyCaptions();

    platform::FleetRunner& runner() { return runner_; }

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
    void radioFinished(int row, const r526::WriteJobReport& report);
    QString resultText(const r526::WriteJobReport& report) const;
    QString phaseText(r526::WritePhase phase) const;
    platform::FleetRunner::Settings currentSettings() const;
    void updateButtons();
    void updateSummary();
    Language language() const { return state_.language; }

    r526::AppState& state_;
    platform::FleetRunner runner_;
    std::vector<Row> rows_;
    QTableWidget* table_ = nullptr;
    QLineEdit* newDevice_ = nullptr;
    QPushButton* addDevice_ = nullptr;
    QPushButton* startAll_ = nullptr;
    QPushButton* cancelAll_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* summary_ = nullptr;
    int written_ = 0;
};

} // namespace r526::gui
