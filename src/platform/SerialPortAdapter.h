#pragma once

#include "core/text/Language.h"

#include "core/link/ClonePort.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

namespace r526::platform {

// The program's serial port object over QSerialPort: port number or device, a settings text such
// as "9600,N,8,2", buffer sizes, read length, open/close, discards, writes of text and bytes, the
// count and read of waiting bytes, and a data-arrival notification (event code 2) once the receive
// threshold is reached.
//
// Notifications (commEvent, portLost) are delivered from the event loop, never from inside a call
// on the adapter. A device that vanishes while open (cable pulled, far end of a pseudo-terminal
// gone) closes the port and is reported once by portLost.
//
// Closing after a write lets the last bytes reach the line first: the port stays open (though it
// counts as closed) until the system's output queue has drained, bounded at DrainLimitMs, and then
// for the line time of the bytes last written plus LineMarginMs, as adapters and pseudo-terminals
// report "drained" while bytes still sit in their own buffer. Only then are the port's previous line
// settings restored. The wait runs on a timer; reopening or destroying the adapter finishes it at
// once, with a short bounded wait.
class SerialPortAdapter : public QObject, public r526::ClonePort {
    Q_OBJECT
  public:
    // Event codes beyond data arrival: 1000 + the QSerialPort error that occurred.
    static constexpr int EventErrorBase = 1000;
    static constexpr int DrainLimitMs = 100;
    static constexpr int LineMarginMs = 5;

    explicit SerialPortAdapter(QObject* parent = nullptr);
    ~SerialPortAdapter() override;

    void setPortNumber(int number); // 1-4 name the numbered ports (see PortNames)
    int portNumber() const { return portNumber_; }
    void setPortName(const QString& port); // "COM1".."COM4" or a device path
    QString device() const { return device_; }
    QString settings() const { return settings_; }
    void setReadLength(int bytes) { readLength_ = bytes; }        // 0: a read takes everything waiting
    void setLanguage(Language language) { language_ = language; } // the language of the failure messages
    int inputBufferSize() const { return inputBufferSize_; }
    int outputBufferSize() const { return outputBufferSize_; }

    // r526::ClonePort
    void setBufferSizes(int inputBytes, int outputBytes) override;
    void setSettings(std::string_view settings) override;
    std::optional<std::string> open() override;
    void close() override;
    bool isOpen() const override;
    void discardInput() override;
    void discardOutput() override;
    void setBinaryInput() override {}
    void writeText(std::string_view text) override;
    void writeBytes(std::span<const std::uint8_t> bytes) override;
    int bytesWaiting() override;
    std::vector<std::uint8_t> readWaiting() override;
    void setReceiveThreshold(int bytes) override { threshold_ = bytes; }
    int lastEventCode() const override { return lastEvent_; }
    int outputCount() const override;
    std::string systemError() const override { return systemError_.toStdString(); }

    // True while a closed port still lets its last bytes go out.
    bool closing() const { return closing_; }

  signals:
    void commEvent(int eventCode);
    void portLost(const QString& reason);
    // The port has really closed and its previous line settings are back.
    void closed();

  private:
    void dataReady();
    void errorOccurred(QSerialPort::SerialPortError error);
    bool applySettings();
    QString openFailure() const;
    void lingerStep();
    // The queued output has left the system's buffer (or cannot be asked about any longer).
    bool outputDrained();
    qint64 lineTimeNs(qint64 bytes) const;
    void finishClose();
    void closeNow();
    void noteWritten(qint64 bytes);

    QSerialPort port_;
    int portNumber_ = 0;
    QString device_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    int readLength_ = 0;
    int inputBufferSize_ = 1024;
    int outputBufferSize_ = 512;
    int threshold_ = 0;
    int lastEvent_ = 0;
    bool lossReported_ = false;
    Language language_ = Language::English;
    QString systemError_; // the system's own text of the last failure, for the diagnostics log
    int baud_ = 9600;
    int bitsPerByte_ = 10; // start, data, parity and stop bits
    qint64 lastWriteBytes_ = 0;
    QElapsedTimer sinceWrite_;
    bool closing_ = false;
    bool drained_ = false;
    QElapsedTimer sinceClose_;
    QElapsedTimer sinceDrained_;
    QTimer lingerTimer_;
};

} // namespace r526::platform
