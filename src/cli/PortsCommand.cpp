/*
 * Implements ports: takes the current list of serial devices and prints it as a JSON array or as
 * one aligned text line per device. Each text field is converted from QString, and port numbers
 * appear as COMn.
 */
#include "cli/CliCommand.h"
#include "cli/TextLayout.h"
#include "platform/SerialDeviceList.h"

#include <ostream>
#include <string>

using namespace r526::platform;

namespace r526::cli {

namespace {

std::string utf8(const QString& text) {
    // Qt's toStdString gives UTF-8.
    return text.toStdString();
}

std::string portNumbers(const SerialDevice& device) {
    std::string text;
    // Joins the numbers as "COM1,COM3". The result is empty when no number maps to the device.
    for (int number : device.portNumbers)
        text += (text.empty() ? "COM" : ",COM") + std::to_string(number);
    return text;
}

void printJson(std::ostream& out, const QList<SerialDevice>& devices) {
    out << '[';
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const SerialDevice& d = devices[i];
        // The first object gets no separator, and every string goes through jsonString.
        out << (i == 0 ? "" : ", ") << "{\"device\": " << jsonString(utf8(d.device))
            << ", \"system_location\": " << jsonString(utf8(d.systemLocation))
            << ", \"present\": " << (d.present ? "true" : "false")
            << ", \"description\": " << jsonString(utf8(d.description))
            << ", \"manufacturer\": " << jsonString(utf8(d.manufacturer))
            << ", \"serial_number\": " << jsonString(utf8(d.serialNumber)) << ", \"vendor_id\": ";
        // A negative id is written as JSON null instead of a number.
        if (d.vendorId >= 0)
            out << d.vendorId;
        else
            out << "null";
        out << ", \"product_id\": ";
        if (d.productId >= 0)
            out << d.productId;
        else
            out << "null";
        out << ", \"ports\": [";
        // Ports are written as strings such as "COM2"; a device with none gets an empty array.
        for (qsizetype n = 0; n < d.portNumbers.size(); ++n)
            out << (n == 0 ? "" : ", ") << "\"COM" << d.portNumbers[n] << '"';
        out << "]}";
    }
    out << "]\n";
}

// One line a device: its port numbers (or "-"), its name, the node behind a stable name, and what
// the system says about it.
void printTable(std::ostream& out, const QList<SerialDevice>& devices) {
    for (const SerialDevice& d : devices) {
        std::string numbers = portNumbers(d);
        if (numbers.empty())
            numbers = "-";
        // Pads the numbers column to 10 characters so device names line up. "COM1,COM2" (9
        // characters) gets one space, and a column of 10 or more still gets one space so the name
        // never touches it.
        std::string line =
            numbers + std::string(numbers.size() < 10 ? 10 - numbers.size() : 1, ' ') + utf8(d.device);
        // The system location is shown only when it differs from the device name.
        if (!d.systemLocation.isEmpty() && d.systemLocation != d.device)
            line += " (" + utf8(d.systemLocation) + ")";
        const QString details = SerialDeviceList::details(d);
        // An absent device shows "not present" in place of its details.
        if (!d.present)
            line += "  not present";
        else if (!details.isEmpty())
            line += "  " + utf8(details);
        out << line << '\n';
    }
}

int runPorts(const CliArgs& args, CliIo& io) {
    const QList<SerialDevice> devices = SerialDeviceList::current();
    if (args.has("--json"))
        printJson(io.out, devices);
    else
        printTable(io.out, devices);
    return ExitOk;
}

} // namespace

CliCommand portsCommand() {
    return {"ports",
            "[--json]",
            "Lists the serial devices present (under their stable /dev/serial/by-id name when they have\n"
            "one) with their description, manufacturer, serial number and USB vendor:product id, and the\n"
            "devices COM1..COM4 stand for, present or not. The first column names the port numbers\n"
            "mapped to each device; \"-\" for a device no number stands for.\n"
            "  --json   the same as a JSON array of objects\n",
            {{"--json", false}},
            0,
            0,
            runPorts};
}

} // namespace r526::cli
