#pragma once

#include "cli/CliCommand.h"
#include "cli/TraceFiles.h"
#include "core/link/JobListener.h"
#include "platform/QtTransferJob.h"
#include "platform/TransferRunner.h"

#include <string>
#include <vector>

namespace r526::cli {

// The name of a port in the lines about it: "COM2 /dev/ttyUSB1" for a numbered port, else the device.
std::string portLine(const std::string& port);

// A transfer of r526-cli: the same job with every port at once (a single port is a run of one).
struct CliTransfer {
    std::string command; // "read" or "write", for the messages
    std::vector<std::string> ports;
    platform::QtTransferJob::Request request;
    platform::TransferRunner::Settings settings;
};

struct CliTransferResult {
    std::vector<r526::JobReport> reports; // one per port, in order
    std::vector<std::string> labels;      // portLine of each port
    bool interrupted = false;             // Ctrl+C or SIGTERM cancelled every transfer
};

// Runs the transfer through TransferRunner on the event loop: the progress on the error stream
// (TransferProgress), every byte into the traces, retries said as they happen, a saved backup said
// at once when there is one radio. Ctrl+C or SIGTERM cancels every transfer, each port closed by its
// own job, and the run ends with every radio's report.
CliTransferResult runTransfers(const CliTransfer& transfer, TraceFiles& traces, CliIo& io);

} // namespace r526::cli
