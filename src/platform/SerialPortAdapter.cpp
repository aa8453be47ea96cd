/*
 * Drives a QSerialPort for the transfer code. open applies the settings text once before opening,
 * to reject a bad text without touching the device, and once more on the open port, turning each
 * failure into a message in the chosen language. Each write records its size and time, and close
 * uses them to linger: lingerStep polls on a single-shot timer until the output has drained or
 * DrainLimitMs has passed, then waits out the line time, and closeNow closes and emits closed.
 * open and the destructor end a linger in progress by blocking in finishClose. Errors meaning the
 * device is gone close the port and queue a single portLost.
 */
#include "platform/SerialPortAdapter.h"

#include "platform/DeviceAccess.h"
#include "platform/PortNames.h"
#include "platform/SerialDeviceList.h"
#include "platform/UiText.h"

#include <QFileInfo>
#include <QStringList>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace r526::platform {

namespace {

// Takes one letter in either case, surrounding spaces ignored; any other text leaves parity
// untouched and returns false.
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
    // Single-shot and precise: each lingerStep arms it again only when another look is due, at the
    // delay it computes.
    lingerTimer_.setSingleShot(true);
    lingerTimer_.setTimerType(Qt::PreciseTimer);
    connect(&lingerTimer_, &QTimer::timeout, this, &SerialPortAdapter::lingerStep);
}

// The last bytes still go out in full; no one hears of the close any more.
SerialPortAdapter::~SerialPortAdapter() {
    // With signals blocked, closed is not emitted; finishClose then blocks until the last bytes
    // have had their line time.
    blockSignals(true);
    close();
    finishClose();
}

void SerialPortAdapter::setPortNumber(int number) {
    portNumber_ = number;
    device_ = PortNames::device(number);
}

void SerialPortAdapter::setPortName(const QString& port) {
    // Port number 0 marks a port chosen by name rather than by number.
    portNumber_ = 0;
    device_ = PortNames::resolve(port);
}

void SerialPortAdapter::setBufferSizes(int inputBytes, int outputBytes) {
    inputBufferSize_ = inputBytes;
    outputBufferSize_ = outputBytes; // QSerialPort queues any amount of output
    port_.setReadBufferSize(inputBytes);
}

void SerialPortAdapter::setSettings(std::string_view settings) {
    // Stored only; the text is parsed when open runs.
    settings_ = QString::fromLatin1(settings.data(), static_cast<qsizetype>(settings.size()));
}

bool SerialPortAdapter::applySettings() {
    // Exactly four comma-separated fields are required: baud, parity letter, data bits and stop
    // bits, e.g. "19200,E,7,1".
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
    baud_ = baud;
    // One start bit, the data bits, a parity bit if any, and stop bits, with 1.5 counted as 2 so
    // the line time errs long; "19200,E,7,1" gives 1 + 7 + 1 + 1 = 10.
    bitsPerByte_ = 1 + dataBits + (parity == QSerialPort::NoParity ? 0 : 1) + (stop == "1" ? 1 : 2);
    // The chain stops at the first setter Qt refuses; baud_ and bitsPerByte_ have already been
    // updated by then.
    return port_.setBaudRate(baud) && port_.setParity(parity) &&
           port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) && port_.setStopBits(stopBits) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

std::optional<std::string> SerialPortAdapter::open() {
    // The previous session's linger is finished before any state is reset, so its last bytes still
    // get their full wait.
    close();
    finishClose();
    lossReported_ = false;
    lastEvent_ = 0;
    systemError_.clear();
    lastWriteBytes_ = 0;
    if (device_.isEmpty())
        return uiText(Text::PortNoPortChosen, language_).toStdString();
    if (!applySettings())
        return uiText(Text::PortSettingsNotValid, language_).arg(device_, settings_).toStdString();
    port_.setPortName(device_);
    if (!port_.open(QIODevice::ReadWrite)) {
        // openFailure reads port_.error(), so it has to run before clearError.
        const QString reason = openFailure();
        systemError_ = port_.errorString();
        port_.clearError();
        // The reason is followed by the sentence naming the devices present now.
        return (reason + ' ' + SerialDeviceList::presentText(SerialDeviceList::current(), language_))
            .toStdString();
    }
    // The same settings are applied again on the open port; a refusal there closes the port and is
    // reported as refused settings.
    if (!applySettings()) {
        port_.close();
        return uiText(Text::PortSettingsRefused, language_).arg(device_, settings_).toStdString();
    }
    return std::nullopt;
}

// Which device, and why it could not be opened.
QString SerialPortAdapter::openFailure() const {
    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return uiText(Text::PortNoSuchDevice, language_).arg(device_);
    case QSerialPort::PermissionError:
#ifndef Q_OS_WIN
        // On Unix, a permission error on an existing node the user cannot read and write gets
        // DeviceAccess's text; otherwise the message says the port is in use.
        if (QFileInfo::exists(device_) && ::access(device_.toLocal8Bit().constData(), R_OK | W_OK) != 0)
            return DeviceAccess::permissionDenied(device_, language_);
#endif
        return uiText(Text::PortInUse, language_).arg(device_);
    case QSerialPort::OpenError:
        return uiText(Text::PortAlreadyOpen, language_).arg(device_);
    case QSerialPort::UnsupportedOperationError:
        return uiText(Text::PortSettingsRefused, language_).arg(device_, settings_);
    default:
        break;
    }
    // For other errors a missing path is reported as no such device, except for COM names, which
    // have no file to check.
    if (!QFileInfo::exists(device_) && !device_.startsWith("COM", Qt::CaseInsensitive))
        return uiText(Text::PortNoSuchDevice, language_).arg(device_);
    return uiText(Text::PortOtherReason, language_).arg(device_);
}

void SerialPortAdapter::close() {
    // A second close while lingering does nothing.
    if (!port_.isOpen() || closing_)
        return;
    // A zero threshold stops dataReady from raising any more receive events for this session.
    threshold_ = 0;
    port_.flush();
    // Bytes written long ago are on the line already: nothing to wait for.
    if (lastWriteBytes_ == 0 ||
        sinceWrite_.nsecsElapsed() > DrainLimitMs * 1'000'000LL + lineTimeNs(lastWriteBytes_)) {
        if (port_.bytesToWrite() == 0) {
            closeNow();
            return;
        }
    }
    // From here isOpen is false, so reads, writes and discards are refused while the port itself
    // stays open.
    closing_ = true;
    drained_ = false;
    sinceClose_.start();
    lingerStep();
}

qint64 SerialPortAdapter::lineTimeNs(qint64 bytes) const {
    // Multiplying before dividing keeps sub-millisecond precision; the result is in nanoseconds.
    return bytes * bitsPerByte_ * 1'000'000'000LL / baud_ + LineMarginMs * 1'000'000LL;
}

bool SerialPortAdapter::outputDrained() {
    if (port_.bytesToWrite() > 0) {
        // flush hands Qt's own buffer to the system; bytes still held by Qt mean the output has
        // not drained.
        port_.flush();
        if (port_.bytesToWrite() > 0)
            return false;
    }
#ifdef Q_OS_WIN
    ::FlushFileBuffers(port_.handle());
    return true;
#else
    int queued = 0;
    // TIOCOUTQ gives the number of bytes still in the driver's output queue.
    if (::ioctl(port_.handle(), TIOCOUTQ, &queued) != 0)
        return true; // the device no longer answers: nothing more will go out
    return queued == 0;
#endif
}

// One look at the output while closing: first until it has drained (or the drain limit has
// passed), then until the line time of the last bytes is over.
void SerialPortAdapter::lingerStep() {
    if (!closing_)
        return;
    if (!drained_) {
        // The drain phase ends on an empty queue or once DrainLimitMs have passed since close
        // began; until then it looks again every millisecond.
        if (outputDrained() || sinceClose_.elapsed() >= DrainLimitMs) {
            drained_ = true;
            sinceDrained_.start();
        } else {
            lingerTimer_.start(1);
            return;
        }
    }
    // The line time counts from the moment of draining; 25.83 ms remaining arm the timer for 26
    // ms, rounded up so the wait never ends early.
    const qint64 remainingNs = lineTimeNs(lastWriteBytes_) - sinceDrained_.nsecsElapsed();
    if (remainingNs > 0) {
        lingerTimer_.start(static_cast<int>((remainingNs + 999'999) / 1'000'000));
        return;
    }
    closeNow();
}

// Ends a close in progress now: the same waits, but blocking, for when the port is needed again
// or the adapter goes away. The end command's wait is about 6 ms at 9600 baud.
void SerialPortAdapter::finishClose() {
    // Repeats the same steps with 500 µs sleeps; the loop ends only when lingerStep reaches
    // closeNow, so it is bounded by the drain limit plus the line time.
    while (closing_) {
        lingerStep();
        if (closing_)
            QThread::usleep(500);
    }
}

void SerialPortAdapter::closeNow() {
    // Stopping the timer keeps a pending look from running after the port is closed.
    lingerTimer_.stop();
    closing_ = false;
    // Cleared so that the next close does not wait for bytes of this session.
    lastWriteBytes_ = 0;
    if (port_.isOpen())
        port_.close();
    emit closed();
}

void SerialPortAdapter::noteWritten(qint64 bytes) {
    lastWriteBytes_ = bytes;
    sinceWrite_.start();
}

bool SerialPortAdapter::isOpen() const {
    return port_.isOpen() && !closing_;
}

void SerialPortAdapter::discardInput() {
    if (isOpen())
        port_.clear(QSerialPort::Input);
}

void SerialPortAdapter::discardOutput() {
    if (isOpen())
        port_.clear(QSerialPort::Output);
}

void SerialPortAdapter::writeText(std::string_view text) {
    // Whenever Qt accepts any bytes, the whole text length is recorded for the closing wait.
    if (isOpen() && port_.write(text.data(), static_cast<qint64>(text.size())) > 0)
        noteWritten(static_cast<qint64>(text.size()));
}

void SerialPortAdapter::writeBytes(std::span<const std::uint8_t> bytes) {
    if (isOpen() &&
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) > 0)
        noteWritten(static_cast<qint64>(bytes.size()));
}

int SerialPortAdapter::bytesWaiting() {
    return isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

std::vector<std::uint8_t> SerialPortAdapter::readWaiting() {
    if (!isOpen())
        return {};
    // A non-zero readLength_ caps each read; the rest stays waiting for the next call.
    const QByteArray data = readLength_ > 0 ? port_.read(readLength_) : port_.readAll();
    return {data.begin(), data.end()};
}

int SerialPortAdapter::outputCount() const {
    return isOpen() ? static_cast<int>(port_.bytesToWrite()) : 0;
}

void SerialPortAdapter::dataReady() {
    // An event is raised only when a threshold is set and at least that many bytes wait: with
    // threshold 3 and 2 bytes waiting nothing is emitted until another byte arrives.
    if (!isOpen() || threshold_ <= 0 || port_.bytesAvailable() < threshold_)
        return;
    lastEvent_ = EventReceive;
    emit commEvent(EventReceive);
}

void SerialPortAdapter::errorOccurred(QSerialPort::SerialPortError error) {
    // Errors on a port already closed, such as after a loss was reported, are ignored.
    if (error == QSerialPort::NoError || !port_.isOpen())
        return;
    // The code is the error's enum value added to EventErrorBase.
    if (closing_) {
        // Nothing more can go out on a device that failed while its last bytes were leaving.
        closeNow();
        return;
    }
    lastEvent_ = EventErrorBase + static_cast<int>(error);
    const bool vanished = error == QSerialPort::ReadError || error == QSerialPort::ResourceError ||
                          error == QSerialPort::WriteError;
    // Other errors only set the last event code; the port stays open.
    if (!vanished || lossReported_)
        return;
    // A gone device keeps reporting errors until it is closed: close at once, report once, and
    // report from the event loop, as the error may arise inside a call made by the transfer.
    lossReported_ = true;
    const QString reason = uiText(Text::PortNoLongerAvailable, language_).arg(device_);
    systemError_ = port_.errorString();
    port_.clearError();
    // Zeroed so that no later close waits for bytes that can no longer leave.
    lastWriteBytes_ = 0;
    port_.close();
    // Queued so that portLost reaches its receivers from the event loop, after the call that hit
    // the error has returned.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit portLost(reason); }, Qt::QueuedConnection);
}

} // namespace r526::platform
