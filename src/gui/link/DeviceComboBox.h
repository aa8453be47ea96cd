#pragma once

#include <QComboBox>

namespace r526::gui {

// An editable box of serial devices that asks for a fresh list each time its list opens, so a
// cable plugged in while the window is open shows up.
class DeviceComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DeviceComboBox(QWidget* parent = nullptr);

    void showPopup() override;

  signals:
    // The list is about to open: refill it now.
    void listOpening();
};

} // namespace r526::gui
