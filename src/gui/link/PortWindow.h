#pragma once

#include "core/app/AppState.h"
#include "gui/app/ChildWindow.h"
#include "gui/link/PortProbe.h"
#include "platform/SerialDevice.h"

#include <QList>

#include <QStringList>

#include <array>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace r526::gui {

class DeviceComboBox;

// The communication port window: chooses which port number (COM1-COM4) the clone transfer uses.
// Each time it opens it tests the four ports side by side and greys out those that cannot be
// opened; the selected number can still be a greyed one. A click on a number takes effect at once.
// Beside each number it shows the serial device the number stands for, and lets the user pick a
// serial device present (listed afresh each time a list opens, with what the system says about it;
// the numbers' own devices are always offered) or type a device path (kept in the settings file as
// PortDevice1..PortDevice4).
//
// The main window puts it in a QMdiSubWindow (deleted on close) and connects the signals before
// showing it: the opening (captions, port tests, selection of ComPort) runs when it is first shown.
class PortWindow : public ChildWindow {
    Q_OBJECT
  public:
    static constexpr int Ports = 4;

    explicit PortWindow(r526::AppState& state, QWidget* parent = nullptr);
    ~PortWindow() override;

    // True while port tests are running.
    bool probing() const;

    // What the window does on start-up and for its buttons.
    void loadState();
    void portChosen(int index);
    void closeWindow();

  signals:
    // ComPort was set (status bar panel 3 shows "COM" and the number).
    void comPortChanged(int port);
    // All port tests started by the opening or by a device change have ended.
    void probesFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes the window as its Close button does.
    void keyPressEvent(QKeyEvent* event) override;
    // Leaving the window takes the selected number as ComPort and releases the tested ports.
    void deactivated() override;
    void unloading() override;

  private:
    void buildWidgets();
    void fillDeviceChoices(int index, const QList<platform::SerialDevice>& devices, const QString& current);
    void deviceEdited(int index);
    void probePort(int index);
    void probeFinished(int index, bool usable);
    void closePorts();

    r526::AppState& state_;
    QGroupBox* portGroup_ = nullptr;
    QLabel* deviceLabel_ = nullptr;
    std::array<QRadioButton*, Ports> portButtons_{};
    std::array<DeviceComboBox*, Ports> deviceBoxes_{};
    std::array<PortProbe*, Ports> probe_{};
    QPushButton* closeButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    bool loaded_ = false;
};

} // namespace r526::gui
