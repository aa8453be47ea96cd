#pragma once

#include "cli/CliCommand.h"
#include "cli/TraceFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace r526::cli {

// The trace files of a transfer (--trace FILE), for one port or many: with one port the trace is
// FILE itself; with several, each port has FILE.LABEL of its own (FILE.COM1, FILE.ttyUSB5, ...,
// the label as in backup names). A port named twice shares its file (the second radio sends
// nothing). Every file is opened before anything is sent.
class TraceFiles {
  public:
    // Throws OutputFileError when a file cannot be written, is no regular file or is one of the
    // inputs, and UsageError when two different devices would share one file name.
    TraceFiles(const std::optional<std::string>& path, const std::vector<std::string>& ports,
               const std::string& command, const std::vector<std::string>& inputs = {});

    // The radio's trace, or nullptr without --trace.
    TraceFile* of(std::size_t radio) const;
    // Closes every file, with a warning on io.err for each that could not be written completely.
    void finish(CliIo& io, const std::string& command);

  private:
    std::map<std::string, std::unique_ptr<TraceFile>> files_; // by label
    std::vector<std::string> labels_;                         // per radio
};

// The name a port gives its files (a trace, a data file of a read): the port's label as in backup
// names ("COM1", "ttyUSB5", "pts-4"). Throws UsageError when two different devices of `ports` would
// get the same name, or a port gives none. `what` names the files in the message.
std::vector<std::string> uniqueFileLabels(const std::vector<std::string>& ports, const std::string& what);

} // namespace r526::cli
