#pragma once

#include "app/AppState.h"
#include "link/PortProbe.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;

// The communication port window: chooses which port number (COM1-COM4) the clone transfer uses.
// Each time it opens it tests the four ports side by side and greys out those that cannot be
// opened; the selected number can still be a greyed one. A click on a number takes effect at once.
// Beside each number it shows the serial device the number stands for, and lets the user pick a
// detected port or type a device path (kept in the settings file as PortDevice1..PortDevice4).
//
// The main window puts it in a QMdiSubWindow (deleted on close) and connects the signals before
// showing it: the opening (captions, port tests, selection of ComPort) runs when it is first shown.
class ComForm : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Ports = 4;

    explicit ComForm(r526::AppState& state, QWidget* parent = nullptr);
    ~ComForm() override;

    // Closes the window the way its Close button does (toggle command, Close All Windows, a
    // language change, Program > Read/Write).
    void unload();

    // True while port tests are running.
    bool probing() const;

    // Handlers named after the controls and events they serve.
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void optPort_Click(int index);
    void cmdClose_Click();

  signals:
    // ComPort was set (status bar panel 3 shows "COM" and the number).
    void comPortChanged(int port);
    // The window became the active child (true) or stopped being it (false): window entry 2's check.
    void activeChanged(bool active);
    // The window is closing: uncheck Setup > Communication Port, hide window entry 2, apply the
    // separator rule.
    void unloaded();
    // All port tests started by the opening or by a device change have ended.
    void probesFinished();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();
    void fillDeviceChoices(int index, const QStringList& detected);
    void deviceEdited(int index);
    void probePort(int index);
    void probeFinished(int index, bool usable);
    void attachToSubWindow();
    void closePorts();

    r526::AppState& state_;
    QGroupBox* frmPort_ = nullptr;
    QLabel* lblDevice_ = nullptr;
    std::array<QRadioButton*, Ports> optPort_{};
    std::array<QComboBox*, Ports> cboDevice_{};
    std::array<PortProbe*, Ports> probe_{};
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* CmdHelp_ = nullptr;
    bool loaded_ = false;
    bool active_ = false;
    bool unloaded_ = false;
    QPointer<QMdiSubWindow> subWindow_;
};
