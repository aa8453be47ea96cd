#include "gui/link/DeviceComboBox.h"

DeviceComboBox::DeviceComboBox(QWidget* parent) : QComboBox(parent) {}

void DeviceComboBox::showPopup() {
    emit listOpening();
    QComboBox::showPopup();
}
