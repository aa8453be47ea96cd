#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The virtual radio r526-sim (see toolPath) running as a child process, serving one radio or
// several, each on a pseudo-terminal of its own; stopped when this object goes. It only reports:
// the caller decides what a failure means.
class VirtualRadioProcess {
  public:
    VirtualRadioProcess() = default;
    VirtualRadioProcess(const VirtualRadioProcess&) = delete;
    VirtualRadioProcess& operator=(const VirtualRadioProcess&) = delete;
    ~VirtualRadioProcess();

    // Starts the tool with the given options and waits for the device paths it prints first, one
    // line for each of its `radios`. Returns an empty text on success, otherwise what went wrong.
    QString start(const QStringList& options, int radios = 1);
    // `count` radios, radio K keeping its memory in FOLDER/radio-K.dat.
    QString startSeveral(const QString& folder, int count);

    // The first radio's device, and every radio's in order.
    QString device() const { return devices_.value(0); }
    const QStringList& devices() const { return devices_; }

    // The next device path the tool prints: a radio that hung up comes back on a new one. Empty
    // when none comes.
    QString nextDevice();

    // Ends the tool; its exit code, or -1 when it had to be killed or did not end normally.
    int stop();

  private:
    QProcess process_;
    QStringList devices_;
};
