/*
 * Builds the four-row port chooser in the constructor and fills it on first show: loadState() sets
 * the captions, fills each device box, starts one PortProbe per port and selects the stored
 * ComPort. Each probe's result enables or greys its radio button, and probesFinished is emitted
 * when the last running probe reports. Choosing a number writes state_.comPort and emits
 * comPortChanged at once; editing a device stores the new mapping in PortNames and tests that port
 * again. Leaving or unloading the window ends any probe still holding its port.
 */
#include "gui/link/PortWindow.h"

#include "gui/app/UiText.h"
#include "gui/link/DeviceComboBox.h"
#include "platform/PortNames.h"
#include "platform/SerialDeviceList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

namespace r526::gui {

PortWindow::PortWindow(r526::AppState& state, QWidget* parent) : ChildWindow(parent), state_(state) {
    setObjectName("ComForm");
    setWindowIcon(programIcon());
    buildWidgets();
}

PortWindow::~PortWindow() = default;

void PortWindow::buildWidgets() {
    portGroup_ = new QGroupBox(QString::fromUtf8("通信端口"), this);
    portGroup_->setObjectName("frmPort");
    auto* grid = new QGridLayout(portGroup_);
    deviceLabel_ = new QLabel(portGroup_);
    deviceLabel_->setObjectName("lblDevice");
    grid->addWidget(deviceLabel_, 0, 1);

    // The group keeps the four radio buttons mutually exclusive, with ids 0-3 matching the index i
    // used throughout; the port number is always i + 1.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < Ports; ++i) {
        portButtons_[i] = new QRadioButton(portGroup_);
        portButtons_[i]->setObjectName(QString("optPort_%1").arg(i));
        group->addButton(portButtons_[i], i);
        // clicked comes only from the user, not from setChecked, so loadState() calls portChosen
        // itself after selecting the stored number.
        connect(portButtons_[i], &QRadioButton::clicked, this, [this, i] { portChosen(i); });

        deviceBoxes_[i] = new DeviceComboBox(portGroup_);
        deviceBoxes_[i]->setObjectName(QString("cboDevice_%1").arg(i));
        // Editable so a path can be typed; NoInsert keeps typed text out of the item list, which
        // fillDeviceChoices rebuilds anyway.
        deviceBoxes_[i]->setEditable(true);
        deviceBoxes_[i]->setInsertPolicy(QComboBox::NoInsert);
        deviceBoxes_[i]->setMinimumContentsLength(24);
        deviceBoxes_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // An item's text may carry system details in parentheses, so the edit text is replaced by
        // the item's data, the bare device, before deviceEdited stores it.
        connect(deviceBoxes_[i], &QComboBox::activated, this, [this, i](int row) {
            deviceBoxes_[i]->setEditText(deviceBoxes_[i]->itemData(row).toString());
            deviceEdited(i);
        });
        // On listOpening the items are rebuilt from the devices present now, keeping the text
        // currently in the box.
        connect(deviceBoxes_[i], &DeviceComboBox::listOpening, this, [this, i] {
            fillDeviceChoices(i, platform::SerialDeviceList::current(), deviceBoxes_[i]->currentText());
        });
        // A typed path is applied when editing finishes; deviceEdited ignores text equal to the
        // current mapping, so a call after activated has already stored it does nothing.
        connect(deviceBoxes_[i]->lineEdit(), &QLineEdit::editingFinished, this,
                [this, i] { deviceEdited(i); });

        grid->addWidget(portButtons_[i], i + 1, 0);
        grid->addWidget(deviceBoxes_[i], i + 1, 1);

        // Each port has its own probe parented to the window, so the four tests run at the same
        // time.
        probe_[i] = new PortProbe(this);
        connect(probe_[i], &PortProbe::finished, this, [this, i](bool usable) { probeFinished(i, usable); });
    }
    grid->setColumnStretch(1, 1);

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName("cmdClose");
    closeButton_->setAutoDefault(true); // Enter on the focused button presses it
    connect(closeButton_, &QPushButton::clicked, this, &PortWindow::closeWindow);
    // These three buttons belong to the window but have no action, so they are not shown.
    okButton_ = new QPushButton(this);
    okButton_->setObjectName("cmdOK");
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("cmdCancel");
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName("CmdHelp");
    for (QPushButton* idle : {okButton_, cancelButton_, helpButton_})
        idle->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(portGroup_);
    layout->addLayout(buttons);
}

// True if any one probe is still running; probeFinished uses it to emit probesFinished only after
// the last one.
bool PortWindow::probing() const {
    for (const PortProbe* probe : probe_) {
        if (probe->running())
            return true;
    }
    return false;
}

void PortWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // loaded_ limits loadState() to the first show; later shows leave the selection, boxes and
    // probes as they are.
    if (!loaded_) {
        loaded_ = true;
        loadState();
    }
}

void PortWindow::loadState() {
    const Language language = state_.language;
    setWindowTitle(QString::fromStdString(state_.portWindowCaption));
    closeButton_->setText(uiText(TextId::CloseButton, language));
    okButton_->setText(uiText(TextId::OkButton, language));
    cancelButton_->setText(uiText(TextId::CancelButton, language));
    helpButton_->setText(uiText(TextId::HelpButton, language));
    deviceLabel_->setText(uiText(Text::LinkDeviceHeader, language));

    const QString label = uiText(TextId::PortLabel, language);
    const QList<platform::SerialDevice> devices = platform::SerialDeviceList::current();
    for (int i = 0; i < Ports; ++i) {
        portButtons_[i]->setText(label + ' ' + QString::number(i + 1));
        deviceBoxes_[i]->setToolTip(uiText(Text::LinkDeviceToolTip, language));
        // Each box starts out showing the number's current device mapping, then that port is
        // tested, its button greyed until the result arrives.
        fillDeviceChoices(i, devices, platform::PortNames::device(i + 1));
        probePort(i);
    }

    // A stored number without an option (a damaged setting) falls back to COM1.
    const int port = state_.comPort;
    const int index = (port >= 1 && port <= Ports) ? port - 1 : 0;
    portButtons_[index]->setChecked(true);
    // setChecked does not emit clicked, so portChosen is called here to write ComPort back and
    // emit comPortChanged; for example, a stored 7 selects index 0 and rewrites ComPort as 1.
    portChosen(index);
}

void PortWindow::deactivated() {
    for (int i = 0; i < Ports; ++i) {
        // Only the checked button's number is written; with none checked ComPort is left
        // unchanged, but the ports are closed either way.
        if (portButtons_[i]->isChecked()) {
            state_.comPort = static_cast<std::uint8_t>(i + 1);
            emit comPortChanged(state_.comPort);
            break;
        }
    }
    closePorts();
}

void PortWindow::portChosen(int index) {
    // Index 0-3 becomes port number 1-4, stored in one byte.
    state_.comPort = static_cast<std::uint8_t>(index + 1);
    emit comPortChanged(state_.comPort);
}

void PortWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes; Escape with a modifier and every other key go on to ChildWindow.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void PortWindow::closeWindow() {
    unload();
}

void PortWindow::unloading() {
    closePorts();
}

// The window's own ports close: a test still holding one ends now with its outcome.
void PortWindow::closePorts() {
    // finishNow() returns at once for a probe that is not holding its port, so calling it on all
    // four only ends the tests still holding one, each reporting usable.
    for (PortProbe* probe : probe_)
        probe->finishNow();
}

// The serial devices present and the numbers' devices, each shown with what the system says about
// it; the box keeps showing `current` (the number's device, or what the user is typing).
void PortWindow::fillDeviceChoices(int index, const QList<platform::SerialDevice>& devices,
                                   const QString& current) {
    QComboBox* combo = deviceBoxes_[index];
    // Signals are blocked so clearing and refilling the items and setting the text emit nothing to
    // the box's listeners.
    combo->blockSignals(true);
    combo->clear();
    for (const platform::SerialDevice& device : devices) {
        const QString details = platform::SerialDeviceList::details(device);
        // The item text is the device plus its details in parentheses when there are any; the item
        // data is always the bare device, which findData and the activated handler use.
        combo->addItem(details.isEmpty() ? device.device
                                         : device.device + QStringLiteral("  (") + details + ')',
                       device.device);
        QString tip = device.device;
        // The tool tip adds the system location only when it is known and differs from the device
        // name.
        if (!device.systemLocation.isEmpty() && device.systemLocation != device.device)
            tip += QStringLiteral(" → ") + device.systemLocation;
        combo->setItemData(combo->count() - 1, tip, Qt::ToolTipRole);
    }
    const QString own = platform::PortNames::device(index + 1);
    // The number's own device is appended when no detected device matches it, so it can always be
    // picked again.
    if (combo->findData(own) < 0)
        combo->addItem(own, own);
    // findData gives -1 when current is not a listed device, leaving no item selected; setEditText
    // still shows the typed or mapped text.
    combo->setCurrentIndex(combo->findData(current));
    combo->setEditText(current);
    combo->blockSignals(false);
}

void PortWindow::deviceEdited(int index) {
    // Trimmed text equal to the current mapping means nothing changed, so nothing is stored and no
    // new test starts.
    const QString wanted = deviceBoxes_[index]->currentText().trimmed();
    if (wanted == platform::PortNames::device(index + 1))
        return;
    // The mapping is stored before the test starts, so the probe opens the device just chosen.
    platform::PortNames::setDevice(index + 1, wanted);
    // An empty entry stands for the number's usual device, which the box then shows.
    deviceBoxes_[index]->setCurrentText(platform::PortNames::device(index + 1));
    probePort(index);
}

void PortWindow::probePort(int index) {
    // The button stays greyed for the whole test; probeFinished enables it again only if the port
    // opened and was written.
    portButtons_[index]->setEnabled(false);
    probe_[index]->start(index + 1);
}

void PortWindow::probeFinished(int index, bool usable) {
    portButtons_[index]->setEnabled(usable);
    // probing() is checked after every result, so while other tests still run, a finished one
    // emits nothing and probesFinished follows the last.
    if (!probing())
        emit probesFinished();
}

} // namespace r526::gui
