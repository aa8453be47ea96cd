#pragma once

#include "cli/CliCommand.h"
#include "core/image/DataImage.h"

#include <string>
#include <vector>

namespace r526::cli {

// "read" with several ports: every radio read at once into the folder named by -o (OUT/COM1.dat,
// OUT/ttyUSB5.dat, ...), each kept as a backup named with its port; one progress line and one
// result line per radio; exit status 0 only when every radio was read. Ctrl+C cancels them all.
int runFleetRead(const DataImage& base, const std::vector<std::string>& ports, const CliArgs& args,
                 CliIo& io);

} // namespace r526::cli
