#include "platform/SerialPortAdapter.h"

#include "platform/PortNames.h"
#include "platform/PortTexts.h"

#include <QFileInfo>
#include <QStringList>

namespace r526::platform {

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

bool parseParity(const QString& letter, QSerialPort::Parity& parity) {
    const QString l = letter.trimmed().toUpper();
    if (l == "N")
        parity = QSerialPort::NoParity;
    else if (l == "E")
        parity = QSerialPort::EvenParity;
    else if (l == "O")
        parity = QSerialPort::OddParity;
    else if (l == "M")
        parity = QSerialPort::MarkParity;
    else if (l == "S")
        parity = QSerialPort::SpaceParity;
    else
        return false;
    return true;
}

} // namespace

SerialPortAdapter::SerialPortAdapter(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialPortAdapter::dataReady);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPortAdapter::errorOccurred);
}

SerialPortAdapter::~SerialPortAdapter() {
    close();
}

void SerialPortAdapter::setPortNumber(int number) {
    portNumber_ = number;
    device_ = PortNames::device(number);
}

void SerialPortAdapter::setPortName(const QString& port) {
    portNumber_ = 0;
    device_ = PortNames::resolve(port);
}

void SerialPortAdapter::setBufferSizes(int inputBytes, int outputBytes) {
    inputBufferSize_ = inputBytes;
    outputBufferSize_ = outputBytes; // QSerialPort queues any amount of output
    port_.setReadBufferSize(inputBytes);
}

void SerialPortAdapter::setSettings(std::string_view settings) {
    settings_ = QString::fromLatin1(settings.data(), static_cast<qsizetype>(settings.size()));
}

bool SerialPortAdapter::applySettings() {
    const QStringList parts = settings_.split(',');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    QSerialPort::Parity parity;
    if (!parseParity(parts[1], parity))
        return false;
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        return false;
    const QString stop = parts[3].trimmed();
    QSerialPort::StopBits stopBits;
    if (stop == "1")
        stopBits = QSerialPort::OneStop;
    else if (stop == "1.5")
        stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == "2")
        stopBits = QSerialPort::TwoStop;
    else
        return false;
    return port_.setBaudRate(baud) && port_.setParity(parity) &&
           port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) && port_.setStopBits(stopBits) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

std::optional<std::string> SerialPortAdapter::open() {
    close();
    lossReported_ = false;
    lastEvent_ = 0;
    if (device_.isEmpty())
        return portText(PortText::NoPortChosen, chinese_).toStdString();
    if (!applySettings())
        return portText(PortText::SettingsNotValid, chinese_).arg(device_, settings_).toStdString();
    port_.setPortName(device_);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString reason = openFailure();
        port_.clearError();
        return reason.toStdString();
    }
    if (!applySettings()) {
        port_.close();
        return portText(PortText::SettingsRefused, chinese_).arg(device_, settings_).toStdString();
    }
    return std::nullopt;
}

// Which device, and why it could not be opened.
QString SerialPortAdapter::openFailure() const {
    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return portText(PortText::NoSuchDevice, chinese_).arg(device_);
    case QSerialPort::PermissionError:
#ifndef Q_OS_WIN
        if (QFileInfo::exists(device_) && ::access(device_.toLocal8Bit().constData(), R_OK | W_OK) != 0) {
#ifdef Q_OS_LINUX
            return portText(PortText::PermissionDeniedDialout, chinese_).arg(device_);
#else
            return portText(PortText::PermissionDenied, chinese_).arg(device_);
#endif
        }
#endif
        return portText(PortText::InUse, chinese_).arg(device_);
    case QSerialPort::OpenError:
        return portText(PortText::AlreadyOpen, chinese_).arg(device_);
    case QSerialPort::UnsupportedOperationError:
        return portText(PortText::SettingsRefused, chinese_).arg(device_, settings_);
    default:
        break;
    }
    if (!QFileInfo::exists(device_) && !device_.startsWith("COM", Qt::CaseInsensitive))
        return portText(PortText::NoSuchDevice, chinese_).arg(device_);
    return portText(PortText::OtherReason, chinese_).arg(device_, port_.errorString());
}

void SerialPortAdapter::close() {
    if (!port_.isOpen())
        return;
    // The last command (the end command of a transfer) must reach the line before the port closes.
    if (port_.bytesToWrite() > 0) {
        port_.flush();
        if (port_.bytesToWrite() > 0)
            port_.waitForBytesWritten(50);
    }
    if (port_.isOpen())
        port_.close();
    threshold_ = 0;
}

bool SerialPortAdapter::isOpen() const {
    return port_.isOpen();
}

void SerialPortAdapter::discardInput() {
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

void SerialPortAdapter::discardOutput() {
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
}

void SerialPortAdapter::writeText(std::string_view text) {
    if (port_.isOpen())
        port_.write(text.data(), static_cast<qint64>(text.size()));
}

void SerialPortAdapter::writeBytes(std::span<const std::uint8_t> bytes) {
    if (port_.isOpen())
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

int SerialPortAdapter::bytesWaiting() {
    return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

std::vector<std::uint8_t> SerialPortAdapter::readWaiting() {
    if (!port_.isOpen())
        return {};
    const QByteArray data = readLength_ > 0 ? port_.read(readLength_) : port_.readAll();
    return {data.begin(), data.end()};
}

int SerialPortAdapter::outputCount() const {
    return port_.isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0;
}

void SerialPortAdapter::dataReady() {
    if (threshold_ <= 0 || port_.bytesAvailable() < threshold_)
        return;
    lastEvent_ = EventReceive;
    emit commEvent(EventReceive);
}

void SerialPortAdapter::errorOccurred(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || !port_.isOpen())
        return;
    lastEvent_ = EventErrorBase + static_cast<int>(error);
    const bool vanished = error == QSerialPort::ReadError || error == QSerialPort::ResourceError ||
                          error == QSerialPort::WriteError;
    if (!vanished || lossReported_)
        return;
    // A gone device keeps reporting errors until it is closed: close at once, report once, and
    // report from the event loop, as the error may arise inside a call made by the transfer.
    lossReported_ = true;
    const QString reason = portText(PortText::NoLongerAvailable, chinese_).arg(device_, port_.errorString());
    port_.clearError();
    port_.close();
    QMetaObject::invokeMethod(
        this, [this, reason] { emit portLost(reason); }, Qt::QueuedConnection);
}

} // namespace r526::platform
