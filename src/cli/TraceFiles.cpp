/*
 * Opens the trace files of a transfer and maps each radio to its file. uniqueFileLabels derives
 * one label per port and refuses a label that two different devices would share. The constructor
 * uses those labels as file name suffixes and opens each distinct file once. of and finish then
 * serve the transfer by radio index.
 */
#include "cli/TraceFiles.h"

#include "cli/CliArgs.h"
#include "core/files/BackupStore.h"
#include "platform/PortNames.h"

#include <ostream>

namespace r526::cli {

std::vector<std::string> uniqueFileLabels(const std::vector<std::string>& ports, const std::string& what) {
    std::map<std::string, std::size_t> firstWithLabel;
    std::vector<std::string> labels;
    for (std::size_t radio = 0; radio < ports.size(); ++radio) {
        const std::string label = BackupStore::portLabel(ports[radio]);
        if (label.empty())
            throw UsageError("the port " + ports[radio] + " gives no name for its " + what);
        // emplace keeps the first port with a label. A later port with the same label is accepted
        // only when it resolves to the same device identity, so naming one device twice shares a
        // file instead of failing.
        const auto [found, added] = firstWithLabel.emplace(label, radio);
        if (!added) {
            const std::string& other = ports[found->second];
            const QString device = platform::PortNames::identity(QString::fromStdString(ports[radio]));
            if (device != platform::PortNames::identity(QString::fromStdString(other)))
                throw UsageError("the ports " + other + " and " + ports[radio] + " would share the " + what +
                                 " name " + label + "; name each device so that it has a name of its own");
        }
        labels.push_back(label);
    }
    return labels;
}

TraceFiles::TraceFiles(const std::optional<std::string>& path, const std::vector<std::string>& ports,
                       const std::string& command, const std::vector<std::string>& inputs) {
    if (!path)
        return;
    // With a single port, the empty label stands for the path itself, so of(0) finds the file
    // under the empty key.
    if (ports.size() == 1) {
        labels_.push_back(std::string());
        files_[std::string()] =
            std::make_unique<TraceFile>(*path, "r526-cli " + command + " on " + ports.front(), inputs);
        return;
    }
    labels_ = uniqueFileLabels(ports, "trace file");
    for (std::size_t radio = 0; radio < ports.size(); ++radio) {
        const std::string& label = labels_[radio];
        // Radios with the same label open the file once. The later radio keeps only its label
        // entry and shares the first one's TraceFile.
        if (files_.count(label) == 0)
            files_[label] = std::make_unique<TraceFile>(
                *path + '.' + label, "r526-cli " + command + " on " + ports[radio], inputs);
    }
}

TraceFile* TraceFiles::of(std::size_t radio) const {
    // Without a path, labels_ stays empty, so every index lands here and gives nullptr.
    if (radio >= labels_.size())
        return nullptr;
    return files_.at(labels_[radio]).get();
}

void TraceFiles::finish(CliIo& io, const std::string& command) {
    // The map holds each file once, so a shared file is closed and warned about only once.
    for (const auto& [label, trace] : files_) {
        const std::string traceError = trace->finish();
        if (!traceError.empty())
            io.err << "r526-cli " << command << ": warning: the trace file " << trace->path()
                   << " could not be written completely: " << traceError << '\n';
    }
}

} // namespace r526::cli
