#include "gui/link/PortWindow.h"

#include "gui/app/UiText.h"
#include "gui/link/DeviceComboBox.h"
#include "gui/link/LinkTexts.h"
#include "platform/PortNames.h"
#include "platform/SerialDeviceList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

PortWindow::PortWindow(r526::AppState& state, QWidget* parent) : ChildWindow(parent), state_(state) {
    setObjectName("ComForm");
    setWindowIcon(ProgramIcon());
    buildWidgets();
}

PortWindow::~PortWindow() = default;

void PortWindow::buildWidgets() {
    frmPort_ = new QGroupBox(QString::fromUtf8("通信端口"), this);
    frmPort_->setObjectName("frmPort");
    auto* grid = new QGridLayout(frmPort_);
    lblDevice_ = new QLabel(frmPort_);
    lblDevice_->setObjectName("lblDevice");
    grid->addWidget(lblDevice_, 0, 1);

    auto* group = new QButtonGroup(this);
    for (int i = 0; i < Ports; ++i) {
        optPort_[i] = new QRadioButton(frmPort_);
        optPort_[i]->setObjectName(QString("optPort_%1").arg(i));
        group->addButton(optPort_[i], i);
        connect(optPort_[i], &QRadioButton::clicked, this, [this, i] { optPort_Click(i); });

        cboDevice_[i] = new DeviceComboBox(frmPort_);
        cboDevice_[i]->setObjectName(QString("cboDevice_%1").arg(i));
        cboDevice_[i]->setEditable(true);
        cboDevice_[i]->setInsertPolicy(QComboBox::NoInsert);
        cboDevice_[i]->setMinimumContentsLength(24);
        cboDevice_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(cboDevice_[i], &QComboBox::activated, this, [this, i](int row) {
            cboDevice_[i]->setEditText(cboDevice_[i]->itemData(row).toString());
            deviceEdited(i);
        });
        connect(cboDevice_[i], &DeviceComboBox::listOpening, this, [this, i] {
            fillDeviceChoices(i, SerialDeviceList::current(), cboDevice_[i]->currentText());
        });
        connect(cboDevice_[i]->lineEdit(), &QLineEdit::editingFinished, this, [this, i] { deviceEdited(i); });

        grid->addWidget(optPort_[i], i + 1, 0);
        grid->addWidget(cboDevice_[i], i + 1, 1);

        probe_[i] = new PortProbe(this);
        connect(probe_[i], &PortProbe::finished, this, [this, i](bool usable) { probeFinished(i, usable); });
    }
    grid->setColumnStretch(1, 1);

    cmdClose_ = new QPushButton(this);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setAutoDefault(true); // Enter on the focused button presses it
    connect(cmdClose_, &QPushButton::clicked, this, &PortWindow::cmdClose_Click);
    // These three buttons belong to the window but have no action, so they are not shown.
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName("cmdCancel");
    CmdHelp_ = new QPushButton(this);
    CmdHelp_->setObjectName("CmdHelp");
    for (QPushButton* idle : {cmdOK_, cmdCancel_, CmdHelp_})
        idle->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmPort_);
    layout->addLayout(buttons);
}

bool PortWindow::probing() const {
    for (const PortProbe* probe : probe_) {
        if (probe->running())
            return true;
    }
    return false;
}

void PortWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void PortWindow::Form_Load() {
    const bool chinese = state_.ChineseMode;
    setWindowTitle(QString::fromStdString(state_.ComFormCaption));
    cmdClose_->setText(UiText(1075, chinese));
    cmdOK_->setText(UiText(1096, chinese));
    cmdCancel_->setText(UiText(1097, chinese));
    CmdHelp_->setText(UiText(1076, chinese));
    lblDevice_->setText(linkText(LinkText::DeviceHeader, chinese));

    const QString label = UiText(1189, chinese);
    const QList<SerialDevice> devices = SerialDeviceList::current();
    for (int i = 0; i < Ports; ++i) {
        optPort_[i]->setText(label + ' ' + QString::number(i + 1));
        cboDevice_[i]->setToolTip(linkText(LinkText::DeviceToolTip, chinese));
        fillDeviceChoices(i, devices, PortNames::device(i + 1));
        probePort(i);
    }

    // A stored number without an option (a damaged setting) falls back to COM1.
    const int port = state_.ComPort;
    const int index = (port >= 1 && port <= Ports) ? port - 1 : 0;
    optPort_[index]->setChecked(true);
    optPort_Click(index);
}

void PortWindow::Form_Deactivate() {
    for (int i = 0; i < Ports; ++i) {
        if (optPort_[i]->isChecked()) {
            state_.ComPort = static_cast<std::uint8_t>(i + 1);
            emit comPortChanged(state_.ComPort);
            break;
        }
    }
    closePorts();
}

void PortWindow::optPort_Click(int index) {
    state_.ComPort = static_cast<std::uint8_t>(index + 1);
    emit comPortChanged(state_.ComPort);
}

void PortWindow::cmdClose_Click() {
    unload();
}

void PortWindow::Form_Unload() {
    closePorts();
}

// The window's own ports close: a test still holding one ends now with its outcome.
void PortWindow::closePorts() {
    for (PortProbe* probe : probe_)
        probe->finishNow();
}

// The serial devices present and the numbers' devices, each shown with what the system says about
// it; the box keeps showing `current` (the number's device, or what the user is typing).
void PortWindow::fillDeviceChoices(int index, const QList<SerialDevice>& devices, const QString& current) {
    QComboBox* combo = cboDevice_[index];
    combo->blockSignals(true);
    combo->clear();
    for (const SerialDevice& device : devices) {
        const QString details = SerialDeviceList::details(device);
        combo->addItem(details.isEmpty() ? device.device
                                         : device.device + QStringLiteral("  (") + details + ')',
                       device.device);
        QString tip = device.device;
        if (!device.systemLocation.isEmpty() && device.systemLocation != device.device)
            tip += QStringLiteral(" → ") + device.systemLocation;
        combo->setItemData(combo->count() - 1, tip, Qt::ToolTipRole);
    }
    const QString own = PortNames::device(index + 1);
    if (combo->findData(own) < 0)
        combo->addItem(own, own);
    combo->setCurrentIndex(combo->findData(current));
    combo->setEditText(current);
    combo->blockSignals(false);
}

void PortWindow::deviceEdited(int index) {
    const QString wanted = cboDevice_[index]->currentText().trimmed();
    if (wanted == PortNames::device(index + 1))
        return;
    PortNames::setDevice(index + 1, wanted);
    // An empty entry stands for the number's usual device, which the box then shows.
    cboDevice_[index]->setCurrentText(PortNames::device(index + 1));
    probePort(index);
}

void PortWindow::probePort(int index) {
    optPort_[index]->setEnabled(false);
    probe_[index]->start(index + 1);
}

void PortWindow::probeFinished(int index, bool usable) {
    optPort_[index]->setEnabled(usable);
    if (!probing())
        emit probesFinished();
}
