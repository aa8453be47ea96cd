/*
 * Emits listOpening before handing over to QComboBox, so handlers refill the entries before the
 * list appears.
 */
#include "gui/link/DeviceComboBox.h"

namespace r526::gui {

DeviceComboBox::DeviceComboBox(QWidget* parent) : QComboBox(parent) {}

void DeviceComboBox::showPopup() {
    emit listOpening();
    QComboBox::showPopup();
}

} // namespace r526::gui
